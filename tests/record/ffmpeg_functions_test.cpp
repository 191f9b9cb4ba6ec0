// FFmpeg's libraries as the encoder opens them: the installed files give the
// whole table; a file that is missing, or a library without FFmpeg's
// functions, gives none and a message that names that file, and an encoder
// with them refuses to start with that message and writes nothing.
#include "record/ffmpeg_functions.h"
#include "record/video_encoder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FFmpegLibraries, TheInstalledFilesGiveEveryFunction)
{
    const record::FFmpegLibraries libraries = record::openFFmpeg(record::installedFFmpegFiles());
    EXPECT_TRUE(libraries.functions) << qPrintable(libraries.error);
    EXPECT_TRUE(libraries.error.isEmpty());
}

struct BrokenFile {
    const char *name;
    QString record::FFmpegFiles::*library;
    const char *file;
    const char *reason;
};

void PrintTo(const BrokenFile &broken, std::ostream *out)
{
    *out << broken.file;
}

class FFmpegBrokenFile : public testing::TestWithParam<BrokenFile> {};

TEST_P(FFmpegBrokenFile, GivesNoFunctionsAndNamesTheFile)
{
    record::FFmpegFiles files = record::installedFFmpegFiles();
    const QString file = QString::fromLatin1(GetParam().file);
    files.*GetParam().library = file;
    const record::FFmpegLibraries libraries = record::openFFmpeg(files);
    EXPECT_FALSE(libraries.functions);
    EXPECT_TRUE(libraries.error.contains(file)) << qPrintable(libraries.error);
    EXPECT_TRUE(libraries.error.contains(QString::fromUtf8(GetParam().reason))) << qPrintable(libraries.error);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FFmpegBrokenFile,
    testing::Values(BrokenFile{"FirstMissing", &record::FFmpegFiles::avutil, "libavutil-missing.so.57",
                               "を開けません"},
                    BrokenFile{"LaterMissing", &record::FFmpegFiles::avcodec, "libavcodec-missing.so.59",
                               "を開けません"},
                    // A library that opens but holds none of the functions.
                    BrokenFile{"NotFFmpeg", &record::FFmpegFiles::avformat, "libz.so.1", "関数 av_"}),
    [](const testing::TestParamInfo<BrokenFile> &file) { return std::string(file.param.name); });

TEST(FFmpegLibraries, AnEncoderWithoutThemRefusesToStartAndWritesNothing)
{
    record::FFmpegFiles files = record::installedFFmpegFiles();
    files.swscale = QStringLiteral("libswscale-missing.so.6");
    const record::FFmpegLibraries libraries = record::openFFmpeg(files);
    QTemporaryDir dir;
    record::VideoEncoder encoder(libraries);
    EXPECT_FALSE(encoder.open(dir.filePath(QStringLiteral("run.mp4")), 64, 64, 30));
    EXPECT_EQ(encoder.errorString(), libraries.error);
    EXPECT_TRUE(encoder.errorString().contains(files.swscale)) << qPrintable(encoder.errorString());
    EXPECT_FALSE(encoder.isOpen());
    EXPECT_FALSE(encoder.addFrame(QImage(64, 64, QImage::Format_RGB32)));
    const float silence[2] = {};
    EXPECT_FALSE(encoder.addAudio(silence, 1));
    EXPECT_FALSE(encoder.close());
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

} // namespace
