#pragma once

#include <type_traits>
#include <utility>

// Every library hook for tests is a free function Set<What>ForTests in the library's header,
// and its empty value (nullptr, "", std::nullopt) restores what the program does. This sets
// one for the life of a scope, so that a failed assertion never leaves it set for the next
// test:
//     ScopedTestHook scarce(SetAvailableMemoryForTests, kTwoGigabytes);
template <typename Param>
class ScopedTestHook {
  public:
    using Value = std::remove_cvref_t<Param>;
    ScopedTestHook(void (*set)(Param), Value value) : m_set(set) { m_set(std::move(value)); }
    ~ScopedTestHook() { m_set(Value{}); }
    ScopedTestHook(const ScopedTestHook&) = delete;
    ScopedTestHook& operator=(const ScopedTestHook&) = delete;

  private:
    void (*m_set)(Param);
};
