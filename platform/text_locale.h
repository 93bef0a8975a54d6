// The character set in which libraries that convert text by the locale work.
#pragma once

namespace quill::platform {

// While it lives, the calling thread converts characters as UTF-8, whatever locale the process
// runs in (the desktop takes the user's, a test runs in "C"): a library that turns names into
// the locale's character set, such as the archive reader with the entry names of a ZIP file,
// then gives the same UTF-8 names on every machine. Other threads are not affected. When the
// system has no UTF-8 locale the thread keeps its own.
class Utf8ThreadLocale {
 public:
  Utf8ThreadLocale();
  ~Utf8ThreadLocale();
  Utf8ThreadLocale(const Utf8ThreadLocale&) = delete;
  Utf8ThreadLocale& operator=(const Utf8ThreadLocale&) = delete;

  // Whether the thread converts as UTF-8 now.
  bool active() const { return locale_ != nullptr; }

 private:
  void* locale_ = nullptr;    // the UTF-8 locale made for this scope
  void* previous_ = nullptr;  // the thread's locale before it
};

}  // namespace quill::platform
