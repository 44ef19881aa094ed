#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Status.h"
#include "platform/core/TStringList.h"

// The texts a control shows (a combo's or list's items, a memo's lines, a radio group's
// buttons): a string list whose every change goes to its control at once. Indexes outside
// the list throw std::out_of_range("List index out of bounds (N)").
//
// Events: none of its own; the control says what its list's changes fire.
class TStrings {
  public:
    // What changed: one item inserted or deleted at `index`, one item's text at `index`,
    // or anything (index -1).
    enum class Change { Inserted, Deleted, Text, Reset };
    using ChangeHandler = std::function<void(Change change, int index)>;

    explicit TStrings(ChangeHandler changed) : m_changed(std::move(changed)) {}
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;

    int Count() const { return m_list.Count(); }
    bool Empty() const { return m_list.Empty(); }
    const std::string& operator[](int index) const { return Strings(index); }
    const std::string& Strings(int index) const;
    void SetString(int index, std::string text);
    TObject* Objects(int index) const;
    void SetObject(int index, TObject* object);

    int Add(std::string text) { return AddObject(std::move(text), nullptr); }
    int AddObject(std::string text, TObject* object);
    void Insert(int index, std::string text) { InsertObject(index, std::move(text), nullptr); }
    void InsertObject(int index, std::string text, TObject* object);
    void Delete(int index);
    void Clear();
    void Move(int from, int to);
    void Exchange(int a, int b);
    void Assign(const TStringList& other);
    void AddStrings(const TStringList& other);

    int IndexOf(std::string_view text) const { return m_list.IndexOf(text); }
    int IndexOfObject(const TObject* object) const { return m_list.IndexOfObject(object); }

    // Lines each followed by CR LF; setting splits at CR LF, LF or CR.
    std::string Text() const { return m_list.Text(); }
    void SetText(std::string_view text);
    std::string CommaText() const { return m_list.CommaText(); }
    void SetCommaText(std::string_view text);
    // The list's own file rules (TStringList): any line break read, CR LF written.
    Status LoadFromFile(const std::string& path);
    Status SaveToFile(const std::string& path) const { return m_list.SaveToFile(path); }

    // Changes between the two reach the control once, at the last EndUpdate.
    void BeginUpdate() { ++m_updating; }
    void EndUpdate();

    const TStringList& List() const { return m_list; }

    // For the control: takes the texts the user edited without telling the control again.
    void ReplaceQuietly(const TStringList& list);

  private:
    void Check(int index) const;
    void Changed(Change change, int index);

    TStringList m_list;
    ChangeHandler m_changed;
    int m_updating = 0;
    bool m_pending = false;
};
