// Decoding the three pictures with the program's own libjpeg decoder,
// against Qt's JPEG image plugin on the same bytes. The bytes are read from
// the compiled-in resources once, outside the timing.
#include "pictures/JpegDecoder.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <benchmark/benchmark.h>

#include <string>

namespace {

QByteArray resourceBytes(const char* resource) {
    QFile file(QString::fromLatin1(resource));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string sizeText(const QImage& image) {
    return std::to_string(image.width()) + "x" + std::to_string(image.height());
}

void BM_DecodeJpeg(benchmark::State& state, const char* resource) {
    const QByteArray bytes = resourceBytes(resource);
    QImage image = pictures::decodeJpeg(bytes);
    if (image.isNull()) {
        state.SkipWithError("the picture does not decode");
        return;
    }
    for (auto _ : state) {
        image = pictures::decodeJpeg(bytes);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(sizeText(image));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes.size());
}

// Qt's own loader; its plugin is loaded by the first decode, outside the
// timing. The label says whether it gives the same pixels as decodeJpeg.
void BM_QtJpeg(benchmark::State& state, const char* resource) {
    if (!QImageReader::supportedImageFormats().contains("jpeg")) {
        state.SkipWithError("Qt's JPEG plugin (qjpeg) is not installed");
        return;
    }
    const QByteArray bytes = resourceBytes(resource);
    QImage image = QImage::fromData(bytes, "JPEG");
    if (image.isNull()) {
        state.SkipWithError("the picture does not decode");
        return;
    }
    for (auto _ : state) {
        image = QImage::fromData(bytes, "JPEG");
        benchmark::DoNotOptimize(image.constBits());
    }
    const bool same = image.convertToFormat(QImage::Format_RGB32) == pictures::decodeJpeg(bytes);
    state.SetLabel(sizeText(image) + (same ? " same pixels" : " pixels differ"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes.size());
}

BENCHMARK_CAPTURE(BM_DecodeJpeg, keyboard, ":/assets/keyboard.jpg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QtJpeg, keyboard, ":/assets/keyboard.jpg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeJpeg, posture, ":/assets/posture.jpg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QtJpeg, posture, ":/assets/posture.jpg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeJpeg, credits, ":/assets/credits.jpg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QtJpeg, credits, ":/assets/credits.jpg")->Unit(benchmark::kMicrosecond);
// The drawings for screens scaled by two, decoded instead of the ones above.
BENCHMARK_CAPTURE(BM_DecodeJpeg, keyboard @2x, ":/assets/keyboard@2x.jpg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QtJpeg, keyboard @2x, ":/assets/keyboard@2x.jpg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeJpeg, posture @2x, ":/assets/posture@2x.jpg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QtJpeg, posture @2x, ":/assets/posture@2x.jpg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeJpeg, credits @2x, ":/assets/credits@2x.jpg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QtJpeg, credits @2x, ":/assets/credits@2x.jpg")->Unit(benchmark::kMicrosecond);

} // namespace
