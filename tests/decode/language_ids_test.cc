#include "decode/language_ids.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zelvora {
namespace {

struct Named {
  std::string_view name;
  LocaleId id;
};

class LanguageIdOfName : public ::testing::TestWithParam<Named> {};

TEST_P(LanguageIdOfName, Id) {
  EXPECT_EQ(WindowsLocaleIdOfName(GetParam().name), GetParam().id)
      << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, LanguageIdOfName,
    ::testing::Values(Named{"uk_UA.UTF-8", 0x0422}, Named{"uk-UA", 0x0422},
                      Named{"ru_UA", 0x0419}, Named{"ru_MD", 0x0819},
                      Named{"en-GB", 0x0809}, Named{"EN_gb", 0x0809},
                      Named{"de_AT@euro", 0x0C07}, Named{"zh-Hant-TW", 0x0404},
                      Named{"zh", 0x0804}, Named{"yo_NG", 0x0409},
                      Named{"C", 0x0409}, Named{"", 0x0409}));

}  // namespace
}  // namespace zelvora
