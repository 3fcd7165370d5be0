#include "engine/platform/SharedLibrary.h"

#include <gtest/gtest.h>

// The C maths library, present on every Linux system (the only one these tests run on).
constexpr const char* MATHS = "libm.so.6";

TEST(SharedLibraryTest, FindsAnExportedFunctionAndCallsIt) {
    engine::Result<engine::SharedLibrary> library = engine::SharedLibrary::Open(MATHS);
    ASSERT_TRUE(library) << library.Error();
    engine::Result<void*> cosine = library->Symbol("cos");
    ASSERT_TRUE(cosine) << cosine.Error();
    EXPECT_DOUBLE_EQ(reinterpret_cast<double (*)(double)>(*cosine)(0.0), 1.0);
}

TEST(SharedLibraryTest, FailuresNameWhatIsMissing) {
    engine::Result<engine::SharedLibrary> absent = engine::SharedLibrary::Open("libsorvane-absent.so.1");
    ASSERT_FALSE(absent);
    EXPECT_NE(absent.Error().find("libsorvane-absent.so.1"), std::string::npos) << absent.Error();

    engine::Result<engine::SharedLibrary> maths = engine::SharedLibrary::Open(MATHS);
    ASSERT_TRUE(maths) << maths.Error();
    engine::Result<void*> symbol = maths->Symbol("no_such_function_here");
    ASSERT_FALSE(symbol);
    EXPECT_NE(symbol.Error().find("no_such_function_here"), std::string::npos) << symbol.Error();
    EXPECT_NE(symbol.Error().find(MATHS), std::string::npos) << symbol.Error();
}
