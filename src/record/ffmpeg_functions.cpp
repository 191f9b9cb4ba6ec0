/*
 * Builds a table of FFmpeg function pointers at run time instead of link time. openFFmpeg walks
 * the Parts, each a file with the Fill that knows its names, and the first failure returns a null
 * table with a message, so a caller never gets a half-filled one. installedFFmpeg does this once
 * for the files named at build time and keeps the result.
 */
#include "record/ffmpeg_functions.h"

namespace record {

namespace {

// Fills one library's part of the table; gives the first function the
// library lacks, or null.
using Fill = const char *(*)(helperlib::LazyLibrary &library, FFmpegFunctions &table);

// One step of a Fill: `!resolved ? "name" :`.
#define MIRUNE_FFMPEG_MISSING(name) !library.resolve(#name, table.name) ? #name :

struct Part {
    const QString &file;
    Fill fill;
};

QString libraryError(const QString &file, const QString &reason)
{
    // The two-argument arg() replaces both markers in one pass, so a "%2" inside the file name
    // stays as it is.
    return QStringLiteral("録画に使う FFmpeg のライブラリ %1 を開けません: %2").arg(file, reason);
}

} // namespace

FFmpegFiles installedFFmpegFiles()
{
    return {QStringLiteral(MIRUNE_FFMPEG_AVUTIL_FILE), QStringLiteral(MIRUNE_FFMPEG_SWRESAMPLE_FILE),
            QStringLiteral(MIRUNE_FFMPEG_SWSCALE_FILE), QStringLiteral(MIRUNE_FFMPEG_AVCODEC_FILE),
            QStringLiteral(MIRUNE_FFMPEG_AVFORMAT_FILE)};
}

FFmpegLibraries openFFmpeg(const FFmpegFiles &files)
{
    // Each Part refers to a string in files, so the array must not outlive that argument.
    const Part parts[] = {
        {files.avutil, [](helperlib::LazyLibrary &library, FFmpegFunctions &table) {
             // The list expands to one chain, `!a ? "a" : !b ? "b" : nullptr`: the first name that
             // does not resolve ends it, and later ones are not tried.
             return MIRUNE_AVUTIL_FUNCTIONS(MIRUNE_FFMPEG_MISSING) nullptr;
         }},
        {files.swresample, [](helperlib::LazyLibrary &library, FFmpegFunctions &table) {
             return MIRUNE_SWRESAMPLE_FUNCTIONS(MIRUNE_FFMPEG_MISSING) nullptr;
         }},
        {files.swscale, [](helperlib::LazyLibrary &library, FFmpegFunctions &table) {
             return MIRUNE_SWSCALE_FUNCTIONS(MIRUNE_FFMPEG_MISSING) nullptr;
         }},
        {files.avcodec, [](helperlib::LazyLibrary &library, FFmpegFunctions &table) {
             return MIRUNE_AVCODEC_FUNCTIONS(MIRUNE_FFMPEG_MISSING) nullptr;
         }},
        {files.avformat, [](helperlib::LazyLibrary &library, FFmpegFunctions &table) {
             return MIRUNE_AVFORMAT_FUNCTIONS(MIRUNE_FFMPEG_MISSING) nullptr;
         }},
    };
    auto table = std::make_unique<FFmpegFunctions>();
    for (const Part &part : parts) {
        helperlib::LazyLibrary library(part.file);
        if (!library.open())
            return {nullptr, libraryError(part.file, library.errorString())};
        // QLibrary gives no reason for a missing function.
        if (const char *missing = part.fill(library, *table))
            return {nullptr,
                    libraryError(part.file, QStringLiteral("関数 %1 がありません").arg(QLatin1String(missing)))};
    }
    return {std::move(table), QString()};
}

const FFmpegLibraries &installedFFmpeg()
{
    // A failure is kept as well: the libraries are not tried again until the program restarts.
    static const FFmpegLibraries libraries = openFFmpeg(installedFFmpegFiles());
    return libraries;
}

} // namespace record
