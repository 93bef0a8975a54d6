// A thread-local UTF-8 character type on POSIX: newlocale and uselocale.
#include "platform/text_locale.h"

#include <locale.h>

namespace quill::platform {

Utf8ThreadLocale::Utf8ThreadLocale() {
  // Only the character type changes; the C library has "C.UTF-8" built in.
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (utf8 == locale_t{}) return;
  locale_ = utf8;
  previous_ = uselocale(utf8);
}

Utf8ThreadLocale::~Utf8ThreadLocale() {
  if (locale_ == nullptr) return;
  uselocale(static_cast<locale_t>(previous_));
  freelocale(static_cast<locale_t>(locale_));
}

}  // namespace quill::platform
