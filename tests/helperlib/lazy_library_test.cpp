// Libraries opened on first use: a table is whole or not there at all, so a
// caller never calls through a missing function.
#include "helperlib/lazy_library.h"

#include <zlib.h>

#include <gtest/gtest.h>

namespace {

#define ZLIB_FUNCTIONS(X) X(zlibVersion) X(crc32)
struct ZlibFunctions {
    ZLIB_FUNCTIONS(MIRUNE_LAZY_POINTER)
};

std::unique_ptr<const ZlibFunctions> zlibFrom(const QString &fileName, QString *why = nullptr)
{
    return helperlib::loadFunctions<ZlibFunctions>(
        fileName, [](helperlib::LazyLibrary &library, ZlibFunctions &table) { return ZLIB_FUNCTIONS(MIRUNE_LAZY_RESOLVE) true; },
        why);
}

TEST(LazyLibrary, ATableOfALibraryCallsIt)
{
    const auto zlib = zlibFrom(QStringLiteral("libz.so.1"));
    ASSERT_NE(zlib, nullptr);
    EXPECT_STREQ(zlib->zlibVersion(), ZLIB_VERSION);
    const unsigned char text[] = "123456789";
    EXPECT_EQ(zlib->crc32(0, text, 9), 0xCBF43926u);  // the check value of CRC-32
}

TEST(LazyLibrary, AMissingLibraryOrFunctionGivesNoTable)
{
    EXPECT_EQ(zlibFrom(QStringLiteral("libmirune-no-such-library.so.1")), nullptr);
    // A library that is there but lacks one of the functions.
    EXPECT_EQ(zlibFrom(QStringLiteral("libcsv.so.3")), nullptr);
    // The loader's reason, for a message to the user.
    QString why;
    EXPECT_EQ(zlibFrom(QStringLiteral("libmirune-no-such-library.so.1"), &why), nullptr);
    EXPECT_TRUE(why.contains(QStringLiteral("libmirune-no-such-library"))) << why.toStdString();
    EXPECT_EQ(zlibFrom(QStringLiteral("libcsv.so.3"), &why), nullptr);
    EXPECT_TRUE(why.contains(QStringLiteral("zlibVersion"))) << why.toStdString();
    helperlib::LazyLibrary missing(QStringLiteral("libmirune-no-such-library.so.1"));
    EXPECT_FALSE(missing.open());
    EXPECT_TRUE(missing.errorString().contains(QStringLiteral("libmirune-no-such-library")));
}

} // namespace
