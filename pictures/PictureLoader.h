// PictureLoader: the program's pictures, decoded from the resources the way
// this screen wants them: on a screen scaled by 1.5 or more the
// twice-as-fine @2x drawing with its device pixel ratio set (so it fills
// the same logical rectangle), else the 1x picture; only the picture shown
// is decoded.
//
// Made as the window starts to be built, it decodes what the first frame
// shows (the keyboard and the credits pictures, and on a scaled screen the
// window icon at 256 px: the 32 px one is built from its table) on a worker
// thread while the window builds its widgets, so the main thread does not
// wait for libjpeg and libpng. Qt's image reader is not used: it loads every image format plugin
// installed to ask which reads a format, even one it reads itself. Only QImage and the resources are touched there; the
// screen is asked on the main thread, and pixmaps and icons are made there by the window. Where no thread can be made
// (an address-space limit, say), they are decoded on the main thread when the window asks for them.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <future>

namespace pictures {

struct FirstFramePictures {
    QImage keyboard;
    QImage credits;
    QList<QImage> icons; // beside the 32 px one: empty on an unscaled screen
};

class PictureLoader {
public:
    // Starts decoding the first frame's pictures.
    PictureLoader();

    // Waits for them; once.
    FirstFramePictures takeFirstFrame();

    // The picture `name` (without ".jpg") for this screen, decoded now; a
    // null image if the resource is missing or broken.
    static QImage load(const QString& name);

private:
    std::future<FirstFramePictures> firstFrame_;
};

} // namespace pictures
