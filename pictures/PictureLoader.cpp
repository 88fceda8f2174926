#include "pictures/PictureLoader.h"

#include "pictures/JpegDecoder.h"
#include "pictures/JpegLibrary.h"
#include "pictures/PngDecoder.h"

#include <QFile>
#include <QGuiApplication>

#include <system_error>

namespace pictures {

namespace {

QByteArray resourceBytes(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// Screens with at least this many device pixels per logical pixel show the
// @2x drawings; below it the 1x picture, smoothly stretched, is the closer.
constexpr qreal kFineRatio = 1.5;

bool fineScreen() {
    return qApp->devicePixelRatio() >= kFineRatio;
}

QImage loadPicture(const QString& name, bool scaled) {
    const QString base = QStringLiteral(":/assets/") + name;
    if (scaled) {
        QImage fine = decodeJpeg(resourceBytes(base + QStringLiteral("@2x.jpg")));
        if (!fine.isNull()) {
            fine.setDevicePixelRatio(2.0);
            return fine;
        }
    }
    return decodeJpeg(resourceBytes(base + QStringLiteral(".jpg")));
}

} // namespace

PictureLoader::PictureLoader() {
    auto decode = [scaled = fineScreen()] {
        // libjpeg loaded once for both pictures, and unloaded after them.
        const JpegLibrary jpeg;
        FirstFramePictures pictures{
            loadPicture(QStringLiteral("keyboard"), scaled), loadPicture(QStringLiteral("credits"), scaled), {}};
        if (scaled) {
            pictures.icons.append(decodePng(resourceBytes(QStringLiteral(":/assets/icon-256.png"))));
        }
        return pictures;
    };
    try {
        firstFrame_ = std::async(std::launch::async, decode);
    } catch (const std::system_error&) {
        firstFrame_ = std::async(std::launch::deferred, decode);
    }
}

FirstFramePictures PictureLoader::takeFirstFrame() {
    return firstFrame_.get();
}

QImage PictureLoader::load(const QString& name) {
    const JpegLibrary jpeg; // one load for the @2x drawing and the 1x one after it
    return loadPicture(name, fineScreen());
}

} // namespace pictures
