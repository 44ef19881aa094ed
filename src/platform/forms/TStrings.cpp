/*
 * Keeps a TStringList and tells one change handler about each edit. Every call first checks its
 * indexes (throwing std::out_of_range), then changes the list, then goes through Changed. Between
 * BeginUpdate and the last EndUpdate, Changed only notes that something changed, and EndUpdate
 * sends that on as a single Reset. SetObject and ReplaceQuietly change the list without any
 * report.
 */
#include "platform/forms/TStrings.h"

#include <stdexcept>
#include <utility>

void TStrings::Check(int index) const {
    if (index < 0 || index >= m_list.Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

// Inside an update the kind and index are dropped, so the control later gets only Reset with -1;
// an empty handler takes no report.
void TStrings::Changed(Change change, int index) {
    if (m_updating > 0) {
        m_pending = true;
        return;
    }
    if (m_changed)
        m_changed(change, index);
}

void TStrings::EndUpdate() {
    // Only the call that takes the count from 1 to 0 can report, and a surplus EndUpdate at zero
    // does nothing: two BeginUpdate, three Adds and two EndUpdate send one Reset.
    if (m_updating > 0 && --m_updating == 0 && m_pending) {
        m_pending = false;
        Changed(Change::Reset, -1);
    }
}

const std::string& TStrings::Strings(int index) const {
    Check(index);
    return m_list[index];
}

void TStrings::SetString(int index, std::string text) {
    Check(index);
    m_list.SetString(index, std::move(text));
    Changed(Change::Text, index);
}

TObject* TStrings::Objects(int index) const {
    Check(index);
    return m_list.Objects(index);
}

void TStrings::SetObject(int index, TObject* object) {
    Check(index);
    m_list.SetObject(index, object);
}

int TStrings::AddObject(std::string text, TObject* object) {
    const int index = m_list.AddObject(std::move(text), object);
    // A negative index from the list is returned without a report.
    if (index >= 0)
        Changed(Change::Inserted, index);
    return index;
}

void TStrings::InsertObject(int index, std::string text, TObject* object) {
    // Unlike Check, an index equal to Count is allowed and appends.
    if (index < 0 || index > m_list.Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    m_list.InsertObject(index, std::move(text), object);
    Changed(Change::Inserted, index);
}

void TStrings::Delete(int index) {
    Check(index);
    m_list.Delete(index);
    Changed(Change::Deleted, index);
}

void TStrings::Clear() {
    if (m_list.Empty())
        return;
    m_list.Clear();
    Changed(Change::Reset, -1);
}

// Reports Reset rather than a single-item change, since every item between from and to shifts.
void TStrings::Move(int from, int to) {
    Check(from);
    Check(to);
    m_list.Move(from, to);
    Changed(Change::Reset, -1);
}

void TStrings::Exchange(int a, int b) {
    Check(a);
    Check(b);
    m_list.Exchange(a, b);
    Changed(Change::Reset, -1);
}

void TStrings::Assign(const TStringList& other) {
    m_list.Assign(other);
    Changed(Change::Reset, -1);
}

void TStrings::AddStrings(const TStringList& other) {
    m_list.AddStrings(other);
    Changed(Change::Reset, -1);
}

void TStrings::SetText(std::string_view text) {
    m_list.SetText(text);
    Changed(Change::Reset, -1);
}

void TStrings::SetCommaText(std::string_view text) {
    m_list.SetCommaText(text);
    Changed(Change::Reset, -1);
}

Status TStrings::LoadFromFile(const std::string& path) {
    const Status status = m_list.LoadFromFile(path);
    // Reset is sent whatever status the load returns.
    Changed(Change::Reset, -1);
    return status;
}

void TStrings::ReplaceQuietly(const TStringList& list) {
    m_list = list;
}
