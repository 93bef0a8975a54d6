/*
 * Checks Module against the system maths library and a missing file: a loaded module finds a known
 * symbol, yields null for an unknown one and gives its handle up on a move, while failed opens
 * explain themselves by naming the file.
 */
#include "platform/module.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace quill::platform {
namespace {

TEST(ModuleTest, OpensLooksUpAndMovesALibrary) {
  // A bare name without a slash goes through the dynamic loader's own search path.
  Module maths = Module::Open("libm.so.6");
  ASSERT_TRUE(maths.loaded()) << maths.error();
  auto* cosine = reinterpret_cast<double (*)(double)>(maths.Symbol("cos"));
  ASSERT_NE(cosine, nullptr);
  // cos(0.0) is exactly 1.0, so an exact comparison holds.
  EXPECT_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(maths.Symbol("no_such_symbol_anywhere"), nullptr);

  Module moved = std::move(maths);
  EXPECT_FALSE(maths.loaded());
  EXPECT_EQ(maths.Symbol("cos"), nullptr);
  EXPECT_TRUE(moved.loaded());
  EXPECT_NE(moved.Symbol("cos"), nullptr);
}

TEST(ModuleTest, AMissingModuleIsNotLoadedAndSaysWhy) {
  const Module absent = Module::Open("/nonexistent/libquill_nothing.so");
  EXPECT_FALSE(absent.loaded());
  EXPECT_NE(absent.error().find("libquill_nothing.so"), std::string::npos) << absent.error();

  // The error lists the file name and every folder searched.
  const Module unknown = OpenProgramModule("quill_nothing");
  EXPECT_FALSE(unknown.loaded());
  EXPECT_NE(unknown.error().find(ModuleFileName("quill_nothing")), std::string::npos)
      << unknown.error();
}

}  // namespace
}  // namespace quill::platform
