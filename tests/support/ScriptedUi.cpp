/*
 * Scripts every UiServices call for tests. Each override packs its arguments into a UiInteraction
 * and passes it to Answer, which logs it and returns the answer of the first live rule whose kind
 * matches and whose text part occurs in the text or caption. Expect rules answer once and Allow
 * rules answer any number of times. An interaction that no rule takes fails the test and is
 * refused. The clipboard calls skip the rules and only log and keep state. VerifyAndReset, run
 * after each test, reports unused Expect rules and empties rules, log and clipboard.
 */
#include "ScriptedUi.h"

#include <gtest/gtest.h>

const char* UiKindName(UiKind kind) {
    switch (kind) {
        case UiKind::Message:
            return "Message";
        case UiKind::MessageBox:
            return "MessageBox";
        case UiKind::TimedMessage:
            return "TimedMessage";
        case UiKind::InputQuery:
            return "InputQuery";
        case UiKind::OpenFile:
            return "OpenFile";
        case UiKind::SaveFile:
            return "SaveFile";
        case UiKind::SelectFolder:
            return "SelectFolder";
        case UiKind::Exception:
            return "Exception";
        case UiKind::Beep:
            return "Beep";
        case UiKind::OpenDocument:
            return "OpenDocument";
        case UiKind::OpenUrl:
            return "OpenUrl";
        case UiKind::Reveal:
            return "Reveal";
        case UiKind::StartProgram:
            return "StartProgram";
        case UiKind::Terminal:
            return "Terminal";
        case UiKind::Editor:
            return "Editor";
        case UiKind::SetClipboard:
            return "SetClipboard";
        case UiKind::GetClipboard:
            return "GetClipboard";
        case UiKind::Modal:
            return "Modal";
        case UiKind::Popup:
            return "Popup";
        case UiKind::Quit:
            return "Quit";
        case UiKind::ClearClipboard:
            return "ClearClipboard";
        case UiKind::SetClipboardPicture:
            return "SetClipboardPicture";
    }
    return "?";
}

// Rules are kept in the order added and Answer tries them in that order, so an earlier rule with a
// broader text part takes an interaction before a later, narrower one.
ScriptedUi& ScriptedUi::Expect(UiKind kind, std::string textPart, UiAnswer answer) {
    m_rules.push_back(Rule{kind, std::move(textPart), std::move(answer), false});
    return *this;
}

ScriptedUi& ScriptedUi::Allow(UiKind kind, std::string textPart, UiAnswer answer) {
    m_rules.push_back(Rule{kind, std::move(textPart), std::move(answer), true});
    return *this;
}

std::vector<std::string> ScriptedUi::Texts(UiKind kind) const {
    std::vector<std::string> out;
    for (const UiInteraction& i : m_log) {
        if (i.kind == kind)
            out.push_back(i.text);
    }
    return out;
}

void ScriptedUi::VerifyAndReset() {
    for (const Rule& rule : m_rules) {
        // Allow rules are exempt, and an Expect rule fails only when no interaction ever matched
        // it.
        if (!rule.repeat && !rule.used) {
            ADD_FAILURE() << "expected UI interaction did not happen: " << UiKindName(rule.kind)
                          << " \"" << rule.textPart << "\"";
        }
    }
    m_rules.clear();
    m_log.clear();
    // The clipboard is cleared too, so a value one test copied is never read by the next.
    m_clipboard.clear();
    m_clipboardFiles.clear();
    m_clipboardPng.clear();
    m_clipboardSvg.clear();
}

UiAnswer ScriptedUi::Answer(UiInteraction interaction) {
    m_log.push_back(interaction);
    for (Rule& rule : m_rules) {
        // This skips other kinds and Expect rules already spent, while a repeat rule is tried
        // every time.
        if (rule.kind != interaction.kind || (!rule.repeat && rule.used))
            continue;
        // An empty text part matches anything, since find of "" returns 0. For example, part
        // "Save" matches a box captioned "Save changes" even when its text lacks the word.
        if (interaction.text.find(rule.textPart) == std::string::npos &&
            interaction.caption.find(rule.textPart) == std::string::npos) {
            continue;
        }
        rule.used = true;
        // whileShown runs before the answer is returned, so its effects are in place when the
        // caller sees the result.
        if (rule.answer.whileShown)
            rule.answer.whileShown();
        return rule.answer;
    }
    ADD_FAILURE() << "unexpected UI interaction: " << UiKindName(interaction.kind) << " text \""
                  << interaction.text << "\" caption \"" << interaction.caption << "\"";
    // Refuse gives Cancel and accept false, so the code under test takes its negative path.
    return UiAnswer::Refuse();
}

void ScriptedUi::ShowMessage(const std::string& text) {
    Answer({UiKind::Message, text, "", {}});
}

MsgResult ScriptedUi::MessageBox(const std::string& text, const std::string& caption, MsgButtons,
                                 MsgIcon) {
    return Answer({UiKind::MessageBox, text, caption, {}}).result;
}

MsgResult ScriptedUi::TimedMessage(const std::string& text, const std::string& caption, MsgButtons,
                                   MsgIcon, int milliseconds) {
    return Answer({UiKind::TimedMessage, text, caption, {std::to_string(milliseconds)}}).result;
}

bool ScriptedUi::InputQuery(const std::string& caption, const std::string& prompt,
                            std::string& value) {
    // The current value goes in args and is replaced only on accept, so a default answer (accept
    // true, empty text) sets it to "".
    const UiAnswer a = Answer({UiKind::InputQuery, prompt, caption, {value}});
    if (a.accept)
        value = a.text;
    return a.accept;
}

bool ScriptedUi::OpenFileDialog(const FileDialogOptions& options, std::vector<std::string>& files) {
    // The title is the text and the filter is the caption, so a text part can name either; the
    // start folder is the only arg.
    const UiAnswer a = Answer({UiKind::OpenFile, options.title, options.filter, {options.folder}});
    if (a.accept)
        files = a.files;
    return a.accept;
}

bool ScriptedUi::SaveFileDialog(const FileDialogOptions& options, std::string& file) {
    const UiAnswer a = Answer(
        {UiKind::SaveFile, options.title, options.filter, {options.folder, options.fileName}});
    if (a.accept)
        file = a.text;
    return a.accept;
}

bool ScriptedUi::SelectFolderDialog(const std::string& title, std::string& folder) {
    const UiAnswer a = Answer({UiKind::SelectFolder, title, "", {}});
    if (a.accept)
        folder = a.text;
    return a.accept;
}

void ScriptedUi::ShowException(const std::string& message) {
    Answer({UiKind::Exception, message, "", {}});
}

void ScriptedUi::Beep() {
    Answer({UiKind::Beep, "", "", {}});
}

bool ScriptedUi::OpenDocument(const std::string& path, const std::string& workingFolder) {
    return Answer({UiKind::OpenDocument, path, "", {workingFolder}}).accept;
}

bool ScriptedUi::OpenUrl(const std::string& url) {
    return Answer({UiKind::OpenUrl, url, "", {}}).accept;
}

bool ScriptedUi::RevealInFileManager(const std::string& path) {
    return Answer({UiKind::Reveal, path, "", {}}).accept;
}

// The working folder is appended after the arguments, so args {"-a"} with folder "/w" are logged
// as {"-a", "/w"}.
bool ScriptedUi::StartProgram(const std::string& program, const std::vector<std::string>& args,
                              const std::string& workingFolder) {
    std::vector<std::string> all = args;
    all.push_back(workingFolder);
    return Answer({UiKind::StartProgram, program, "", all}).accept;
}

bool ScriptedUi::OpenTerminal(const std::string& folder) {
    return Answer({UiKind::Terminal, folder, "", {}}).accept;
}

bool ScriptedUi::OpenInEditor(const std::string& path) {
    return Answer({UiKind::Editor, path, "", {}}).accept;
}

// The clipboard is plain state, not a dialog: tests read it back without scripting it.
void ScriptedUi::SetClipboardText(const std::string& text) {
    // The call is logged directly rather than through Answer, so no rule is consumed. The file
    // list is dropped because text replaces it.
    m_log.push_back({UiKind::SetClipboard, text, "", {}});
    m_clipboard = text;
    m_clipboardFiles.clear();
}

std::string ScriptedUi::ClipboardText() {
    m_log.push_back({UiKind::GetClipboard, m_clipboard, "", {}});
    return m_clipboard;
}

void ScriptedUi::RunModal(TForm& form, const std::string& caption) {
    // The caption fills both text and caption, so a text part matches it either way; with no form
    // callback the form is left untouched.
    const UiAnswer a = Answer({UiKind::Modal, caption, caption, {}});
    if (a.form)
        a.form(form);
}

void ScriptedUi::ShowPopupMenu(TPopupMenu& menu, int x, int y) {
    // Text and caption are empty, so only a rule with an empty text part can match a popup; x and
    // y go into args.
    const UiAnswer a = Answer({UiKind::Popup, "", "", {std::to_string(x), std::to_string(y)}});
    if (a.popup)
        a.popup(menu);
}

void ScriptedUi::Quit() {
    Answer({UiKind::Quit, "", "", {}});
}

std::vector<std::string> ScriptedUi::ClipboardFiles() {
    m_log.push_back({UiKind::GetClipboard, "", "", m_clipboardFiles});
    return m_clipboardFiles;
}

void ScriptedUi::ClearClipboard() {
    m_log.push_back({UiKind::ClearClipboard, "", "", {}});
    m_clipboard.clear();
    m_clipboardFiles.clear();
    m_clipboardPng.clear();
    m_clipboardSvg.clear();
}

void ScriptedUi::SetClipboardPicture(const std::string& png, const std::string& svg) {
    // A picture replaces text and files, leaving only the PNG and SVG for ClipboardPng and
    // ClipboardSvg.
    m_log.push_back({UiKind::SetClipboardPicture, "", "", {}});
    m_clipboard.clear();
    m_clipboardFiles.clear();
    m_clipboardPng = png;
    m_clipboardSvg = svg;
}
