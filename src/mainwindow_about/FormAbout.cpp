/*
 * Builds the About dialog entirely in code and runs its background update check. The constructor
 * lays out a fixed-size box: the application's window icon, labels filled from ProductTable, a
 * version label, a link hidden until needed, a home link and a Continue button. Each show fills
 * the caption and version, then starts the update check; its answer, delivered later on the UI
 * thread, sets the link text and shows the link only when the running version is not current.
 * Closing or destroying the box cancels the check. ShowAboutBox runs the box modally, deletes it
 * and puts the current folder back.
 */
#include "mainwindow_about/FormAbout.h"

#include <QGuiApplication>
#include <QIcon>

#include "foundation/CommonDefs.h"
#include "foundation/Shell.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"
#include "platform/forms/Cursors.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TLabel.h"
#include "platform/graphics/TImage.h"

#ifndef TARVEX_HOME_URL_DEFAULT
// With the empty default, HomeUrl returns an empty string, so the home label stays hidden and a
// click on it opens nothing; the same holds for the downloads link below.
#define TARVEX_HOME_URL_DEFAULT ""
#endif
#ifndef TARVEX_DOWNLOADS_URL_DEFAULT
#define TARVEX_DOWNLOADS_URL_DEFAULT ""
#endif

namespace {

constexpr int kIconSize = 32;
constexpr int kIconMargin = 8;
constexpr TColor kLinkColour = clBlue;

// A negative font Height sets the character height in pixels, so MakeFont(11, ...) gives 11-pixel
// text whatever the screen's DPI.
TFont MakeFont(int pixels, bool bold, bool italic, bool underline, TColor colour = clBlack) {
    TFont font;
    font.Name = "Tahoma";
    font.Height = -pixels;
    font.Bold = bold;
    font.Italic = italic;
    font.Underline = underline;
    font.Color = colour;
    return font;
}

// The label belongs to `owner`, which frees it, and is drawn inside `parent`; here both are the
// form.
TLabel* MakeLabel(TComponent* owner, TWinControl* parent, int left, int top, const TFont& font) {
    auto* label = new TLabel(owner);
    label->SetParent(parent);
    label->SetFont(font);
    label->SetLeft(left);
    label->SetTop(top);
    return label;
}

}  // namespace

// Build runs before the handlers are attached, so every control FormShow and FormClose touch
// already exists.
TFormAbout::TFormAbout(TComponent* owner) : TForm(owner) {
    Build();
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

// Cancel waits for a running worker and forgets its shared state, so an answer still queued for
// the UI thread is dropped rather than run against labels being destroyed.
TFormAbout::~TFormAbout() {
    BeginDestroy();
    m_check.Cancel();
}

std::string TFormAbout::HomeUrl() {
    return TARVEX_HOME_URL_DEFAULT;
}

std::string TFormAbout::DownloadsUrl() {
    return TARVEX_DOWNLOADS_URL_DEFAULT;
}

void TFormAbout::Build() {
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);
    constexpr int kFontPixels = 11;
    SetFont(MakeFont(kFontPixels, false, false, false));

    m_icon = std::make_unique<TImage>();
    const QIcon icon = QGuiApplication::windowIcon();
    // A null window icon leaves the picture empty, and the view keeps its 32 by 32 place.
    if (!icon.isNull())
        m_icon->Picture.Bitmap.SetImage(icon.pixmap(kIconSize, kIconSize).toImage());
    m_icon->AutoSize = true;
    m_icon->Proportional = true;
    m_icon->Stretch = true;
    m_icon->SetBounds(0, 0, kIconSize, kIconSize);
    ImageIcon = new TImageView(this, m_icon.get());
    ImageIcon->SetParent(this);
    ImageIcon->SetBounds(kIconMargin, kIconMargin, kIconSize, kIconSize);

    // The positions, widths and font sizes below are the box's design layout.
    const auto& product = ProductTable[ProductIndex];
    LabelProduct = MakeLabel(this, this, 52, 12, MakeFont(21, true, false, false));
    LabelProduct->SetCaption(product[ProductShortNameColumn]);
    LabelDescription = MakeLabel(this, this, 0, 71, MakeFont(16, false, true, false));
    LabelDescription->SetAutoSize(false);
    LabelDescription->SetAlignment(taCenter);
    LabelDescription->SetWidth(515);
    LabelDescription->SetCaption(product[ProductDescriptionColumn]);
    LabelVersion = MakeLabel(this, this, 177, 22, MakeFont(11, false, false, false));
    LabelLink = MakeLabel(this, this, 254, 21, MakeFont(12, true, false, true, kLinkColour));
    LabelLink->SetCursor(crHandPoint);
    // The link stays hidden until the update check answers that this version is not current.
    LabelLink->SetVisible(false);
    LabelLink->OnClick = [this](TObject* s) { LabelLinkClick(s); };
    LabelHome = MakeLabel(this, this, 160, 41, MakeFont(11, true, false, true, kLinkColour));
    LabelHome->SetCursor(crHandPoint);
    LabelHome->SetCaption(HomeUrl());
    LabelHome->SetVisible(!HomeUrl().empty());
    LabelHome->OnClick = [this](TObject* s) { LabelHomeClick(s); };

    // Centred at the bottom.
    constexpr int kButtonWidth = 90;
    constexpr int kButtonHeight = 28;
    constexpr int kButtonBottomMargin = 16;
    ButtonClose = new TButton(this);
    ButtonClose->SetParent(this);
    ButtonClose->SetCaption("Continue");
    // Worked through: left = (517 - 90) / 2 = 213 and top = 215 - 28 - 16 = 171, so the button's
    // bottom edge sits 16 pixels above the client area's bottom.
    ButtonClose->SetBounds((kClientWidth - kButtonWidth) / 2,
                           kClientHeight - kButtonHeight - kButtonBottomMargin, kButtonWidth,
                           kButtonHeight);
    // With Default and Cancel both set, Enter and Esc each press Continue, which closes the modal
    // box with mrOk.
    ButtonClose->SetDefault(true);
    ButtonClose->SetCancel(true);
    ButtonClose->OnClick = [this](TObject* s) { ButtonCloseClick(s); };
}

void TFormAbout::FormShow(TObject* Sender) {
    const std::string version = GetVersionText("v", 4);
    SetCaption(std::string("About ") + ProductTable[ProductIndex][ProductShortNameColumn] + ": " +
               version);
    LabelVersion->SetCaption(version);
    // Each show starts a new check; if one is still running, Start returns false and the earlier
    // check's answer is the one that arrives.
    ShowNewVersionLink();
}

void TFormAbout::FormClose(TObject* Sender, TCloseAction& Action) {
    // Once the box closes, a late answer from the update check no longer changes the labels.
    m_check.Cancel();
}

void TFormAbout::ShowNewVersionLink() {
    LabelLink->SetVisible(false);
    // The callback always sets the caption, but the link becomes visible only when `current` is
    // false.
    m_check.Start([this](bool current, const std::string& latest) {
        LabelLink->SetCaption("New Version Available: " + latest);
        LabelLink->SetVisible(!current);
    });
}

void TFormAbout::LabelLinkClick(TObject* Sender) {
    // An empty downloads address makes a click on the link do nothing.
    if (!DownloadsUrl().empty())
        Ui().OpenUrl(DownloadsUrl());
}

void TFormAbout::LabelHomeClick(TObject* Sender) {
    if (!HomeUrl().empty())
        Ui().OpenUrl(HomeUrl());
}

void TFormAbout::ButtonCloseClick(TObject* Sender) {
    SetModalResult(mrOk);
}

void ShowAboutBox(TComponent* owner) {
    // The current folder is read before the box opens and set back after the box is deleted; when
    // it reads empty, nothing is restored.
    const std::string folder = CurrentFolder();
    std::unique_ptr<TFormAbout> box(MakeForm<TFormAbout>(owner));
    box->ShowModal();
    // The box is deleted here, before the folder is restored, not when `box` leaves scope.
    box.reset();
    if (!folder.empty())
        SetCurrentFolder(folder);
}
