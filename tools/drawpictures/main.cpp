// drawpictures: paints the pictures of the typing tutor.
//
//   drawpictures <folder>          writes keyboard.jpg, posture.jpg,
//                                  credits.jpg, their twice-as-fine twins
//                                  keyboard@2x.jpg, posture@2x.jpg and
//                                  credits@2x.jpg, the icons (icon.png is
//                                  the 32 pixel one, icon-256.png), icon.svg
//                                  and WindowIcon.h (icon.png as a table)
//                                  into <folder>, then checks them
//   drawpictures --check <folder>  only checks the pictures in <folder>
//
// The keyboard caps are placed from the drill highlight table, so the
// highlights the drills paint over the picture fall exactly on their keys.
// Every picture is painted in the same logical coordinates at each scale;
// the @2x pictures are the same drawing with twice the pixels, for screens
// scaled by two.

#include "CheckPictures.h"
#include "JpegFile.h"
#include "KeyboardLayout.h"
#include "PictureColours.h"
#include "drills/core/KeyHighlightGeometry.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

using namespace drawpictures;

namespace {

static_assert(kKeyboardPictureWidth == drills::kKeyboardWidth);
static_assert(kKeyboardPictureHeight == drills::kKeyboardHeight);
static_assert(kChartKeyboardLeft + kKeyboardPictureWidth <= kChartWidth);
static_assert(kChartKeyboardTop + kKeyboardPictureHeight <= kChartHeight);

constexpr int kJpegQuality = 92;
// The @2x pictures are coded a little coarser: each artefact covers a quarter
// of the area on the screen, and the program carries them all.
constexpr int kFineJpegQuality = 85;
const char* const kSansFamily = "DejaVu Sans";
const char* const kSongFamily = "AR PL UMing CN";

QColor colour(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QFont sansFont(int pixelSize, bool bold) {
    QFont font(QString::fromLatin1(kSansFamily));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont songFont(int pixelSize) {
    QFont font(QString::fromLatin1(kSongFamily));
    font.setPixelSize(pixelSize);
    return font;
}

// The largest size up to font's own at which text fits into width.
QFont fitted(QFont font, const QString& text, int width) {
    while (font.pixelSize() > 7 && QFontMetrics(font).horizontalAdvance(text) > width) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

// ---------------------------------------------------------------- keyboard

struct CapStyle {
    QColor face;
    QColor edge; // the lower and right edge that gives the cap depth
    QColor legend;
    QColor outline; // invalid: no outline
};

// The face of a cap: all of it but the darker edge along the bottom (two
// pixels) and the right (one pixel).
QRectF faceOf(const QRect& cap) {
    return QRectF(cap.x(), cap.y(), cap.width() - 1, cap.height() - 2);
}

void drawCap(QPainter& painter, const QRect& cap, const CapStyle& style) {
    constexpr qreal radius = 3.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.edge);
    painter.drawRoundedRect(QRectF(cap), radius, radius);
    painter.setBrush(style.face);
    painter.drawRoundedRect(faceOf(cap), radius, radius);
    if (style.outline.isValid()) {
        painter.setPen(QPen(style.outline, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(cap).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
}

// Punctuation marks are a few pixels of ink at a legend's size; on their
// keys they are drawn larger, so that : and ; or " and ' are told apart at a
// glance.
bool isMark(const QString& legend) {
    static const QString marks = QStringLiteral(":;\"'");
    return legend.size() == 1 && marks.contains(legend.front());
}

// Draws text with its ink centred across rect and against its top or its
// bottom edge.
void drawInkAt(QPainter& painter, const QRectF& rect, const QString& text, Qt::AlignmentFlag edge) {
    const QRectF ink = QFontMetricsF(painter.font()).tightBoundingRect(text);
    const qreal x = rect.center().x() - ink.center().x();
    const qreal y = edge == Qt::AlignTop ? rect.top() - ink.top() : rect.bottom() - ink.bottom();
    painter.drawText(QPointF(x, y), text);
}

// The raised bar of F and J: a short ridge under the letter, lit from above
// (its body lighter than the cap) and casting a shadow below it, so that it
// reads as a bump and not as an underline.
void drawHomeBump(QPainter& painter, const QRectF& face, const CapStyle& style) {
    const QRectF ridge(face.center().x() - 6, face.bottom() - 7, 12, 3.5);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.edge.darker(115));
    painter.drawRoundedRect(ridge.translated(0, 1.5), 1.75, 1.75);
    painter.setPen(QPen(style.edge, 0.75));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRoundedRect(ridge, 1.75, 1.75);
    painter.restore();
}

void drawLegend(QPainter& painter, const Key& key, const CapStyle& style) {
    const QColor& ink = style.legend;
    const QRectF face = faceOf(key.cap);
    const QRectF upperHalf(face.x(), face.y() + 1, face.width(), face.height() / 2 - 1);
    const QRectF lowerHalf(face.x(), face.y() + face.height() / 2, face.width(), face.height() / 2 - 1);
    const int room = key.cap.width() - 6;
    painter.setPen(ink);
    switch (key.legend) {
    case Legend::Letter:
        painter.setFont(sansFont(15, true));
        painter.drawText(face, Qt::AlignCenter, key.lower);
        if (key.homeBump) {
            drawHomeBump(painter, face, style);
        }
        break;
    case Legend::Pair:
        if (isMark(key.upper) && isMark(key.lower)) {
            // Two marks, each large, the shifted one at the top of the face
            // and the other at its bottom: a colon centred over a semicolon
            // with no gap would read as one column of dots.
            painter.setFont(sansFont(16, true));
            drawInkAt(painter, upperHalf.adjusted(0, 1, 0, 0), key.upper, Qt::AlignTop);
            drawInkAt(painter, lowerHalf.adjusted(0, 0, 0, -1), key.lower, Qt::AlignBottom);
        } else {
            painter.setFont(sansFont(11, true));
            painter.drawText(upperHalf.translated(0, 1), Qt::AlignCenter, key.upper);
            painter.setFont(sansFont(14, true));
            painter.drawText(lowerHalf.translated(0, -1), Qt::AlignCenter, key.lower);
        }
        break;
    case Legend::Word:
        if (key.upper.isEmpty()) {
            painter.setFont(fitted(sansFont(11, false), key.lower, room));
            painter.drawText(face, Qt::AlignCenter, key.lower);
        } else {
            painter.setFont(sansFont(13, true));
            painter.drawText(upperHalf.translated(0, 2), Qt::AlignCenter, key.upper);
            painter.setFont(fitted(sansFont(10, false), key.lower, room));
            painter.drawText(lowerHalf, Qt::AlignCenter, key.lower);
        }
        break;
    case Legend::None:
        break;
    }
}

void drawKeyboard(QPainter& painter, const std::function<CapStyle(const Key&)>& styleOf) {
    for (const Key& key : keyboardKeys()) {
        const CapStyle style = styleOf(key);
        drawCap(painter, key.cap, style);
        drawLegend(painter, key, style);
    }
}

// A picture of width x height logical pixels with scale device pixels to
// each; a painter on it draws in logical coordinates.
QImage newPicture(int width, int height, const QColor& ground, int scale) {
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(ground);
    return image;
}

QImage keyboardPicture(int scale) {
    QImage image = newPicture(kKeyboardPictureWidth, kKeyboardPictureHeight, colour(kKeyboardBody), scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawKeyboard(painter, [](const Key& key) {
        if (key.spaceBar) {
            return CapStyle{colour(kSpaceBar), colour(kSpaceBarEdge), colour(kKeyboardLegend), QColor()};
        }
        return CapStyle{colour(kKeyboardCap), colour(kKeyboardCapEdge), colour(kKeyboardLegend), QColor()};
    });
    return image;
}

// ------------------------------------------------------------ finger chart

bool leftHand(Finger finger) {
    return finger <= Finger::LeftIndex;
}

QColor fingerColour(Finger finger) {
    switch (finger) {
    case Finger::LeftIndex:
    case Finger::RightIndex:
        return colour(kChartIndexFinger);
    case Finger::LeftMiddle:
    case Finger::RightMiddle:
        return colour(kChartMiddleFinger);
    case Finger::LeftRing:
    case Finger::RightRing:
        return colour(kChartRingFinger);
    default:
        return colour(kChartGround);
    }
}

QString fingerName(Finger finger) {
    switch (finger) {
    case Finger::LeftLittle:
    case Finger::RightLittle:
        return QStringLiteral("小指");
    case Finger::LeftRing:
    case Finger::RightRing:
        return QStringLiteral("无名指");
    case Finger::LeftMiddle:
    case Finger::RightMiddle:
        return QStringLiteral("中指");
    case Finger::LeftIndex:
    case Finger::RightIndex:
        return QStringLiteral("食指");
    case Finger::Other:
        break;
    }
    return {};
}

// The columns of the eight fingers, taken from their keys in the number row.
std::map<Finger, QRect> fingerColumns() {
    std::map<Finger, QRect> columns;
    for (const Key& key : keyboardKeys()) {
        if (key.row == 0 && key.finger != Finger::Other) {
            columns[key.finger] |= key.cap;
        }
    }
    return columns;
}

void drawFingerHeadings(QPainter& painter) {
    const QColor ink = colour(kChartInk);
    const QColor outline = colour(kChartOutline);
    const auto columns = fingerColumns();
    QRect hands[2];
    for (const auto& [finger, column] : columns) {
        hands[leftHand(finger) ? 0 : 1] |= column;
    }

    // 左手 / 右手 over a bracket spanning the hand's columns.
    const QString handNames[2] = {QStringLiteral("左手"), QStringLiteral("右手")};
    painter.setFont(songFont(20));
    for (int hand = 0; hand < 2; ++hand) {
        const int left = hands[hand].left() + kChartKeyboardLeft + 2;
        const int right = hands[hand].right() + kChartKeyboardLeft - 2;
        const QRect label(left, 2, right - left + 1, 22);
        painter.setPen(ink);
        painter.drawText(label, Qt::AlignCenter, handNames[hand]);
        const int width = QFontMetrics(painter.font()).horizontalAdvance(handNames[hand]);
        const qreal y = 13.5;
        const qreal gapLeft = label.center().x() - width / 2.0 - 6;
        const qreal gapRight = label.center().x() + width / 2.0 + 6;
        painter.setPen(QPen(outline, 1.0));
        painter.drawLine(QPointF(left + 0.5, y + 8), QPointF(left + 0.5, y));
        painter.drawLine(QPointF(left + 0.5, y), QPointF(gapLeft, y));
        painter.drawLine(QPointF(gapRight, y), QPointF(right + 0.5, y));
        painter.drawLine(QPointF(right + 0.5, y), QPointF(right + 0.5, y + 8));
    }

    // Each finger's name on a tab of its colour. The tabs are spread evenly
    // over the hand, as the columns are too narrow for 无名指, and a line
    // leads from each tab down to its finger's column.
    QFont nameFont = songFont(15);
    nameFont.setBold(true);
    painter.setFont(nameFont);
    const QFontMetrics metrics(nameFont);
    int onHand[2] = {0, 0};
    for (const auto& [finger, column] : columns) {
        const int hand = leftHand(finger) ? 0 : 1;
        const qreal step = hands[hand].width() / 4.0;
        const qreal centre = kChartKeyboardLeft + hands[hand].left() + step * (onHand[hand]++ + 0.5);
        const qreal target = kChartKeyboardLeft + column.center().x() + 0.5;
        const QString name = fingerName(finger);
        const int width = metrics.horizontalAdvance(name) + 10;
        const QRectF tab(std::round(centre - width / 2.0) + 0.5, 29.5, width, 20);
        painter.setPen(QPen(outline, 1.0));
        painter.drawLine(QPointF(tab.center().x(), tab.bottom()), QPointF(target, kChartKeyboardTop + 1));
        painter.setBrush(fingerColour(finger));
        painter.drawRoundedRect(tab, 4, 4);
        painter.setPen(ink);
        painter.drawText(tab.translated(0, 1), Qt::AlignCenter, name);
    }
}

QImage postureChart(int scale) {
    QImage image = newPicture(kChartWidth, kChartHeight, colour(kChartGround), scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawFingerHeadings(painter);
    painter.translate(kChartKeyboardLeft, kChartKeyboardTop);
    drawKeyboard(painter, [](const Key& key) {
        const QColor face = fingerColour(key.finger);
        // Caps in the ground colour would melt into the ground: their dark
        // outline shows where they are.
        const bool onGround = face == colour(kChartGround);
        return CapStyle{face, face.darker(130), colour(kChartInk),
                        onGround ? colour(kChartGroundKeyOutline) : colour(kChartOutline)};
    });
    return image;
}

// --------------------------------------------------------- credits badge

QImage creditsBadge(int scale) {
    QImage image = newPicture(kCreditsWidth, kCreditsHeight, QColor(250, 242, 222), scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient gradient(0, 0, 0, kCreditsHeight);
    gradient.setColorAt(0.0, QColor(255, 251, 240));
    gradient.setColorAt(1.0, QColor(234, 218, 182));
    const QRectF badge(0, 0, kCreditsWidth, kCreditsHeight);
    painter.fillRect(badge, gradient);

    // A dark frame round the edge and a thin red one inside it.
    const QColor red(150, 28, 34);
    const QColor navy(30, 52, 100);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(navy, 1.0));
    painter.drawRect(badge.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(red, 1.0));
    painter.drawRoundedRect(badge.adjusted(2.5, 2.5, -2.5, -2.5), 3, 3);

    // 键韵 and the version, centred together on a common baseline.
    const QString name = QStringLiteral("键韵");
    const QString version = QStringLiteral("V3.0");
    QFont nameFont = songFont(20);
    nameFont.setBold(true);
    const QFont versionFont = songFont(14);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics versionMetrics(versionFont);
    const int gap = 5;
    const int width = nameMetrics.horizontalAdvance(name) + gap + versionMetrics.horizontalAdvance(version);
    const int left = (kCreditsWidth - width) / 2;
    const int baseline = (kCreditsHeight + nameMetrics.ascent() - nameMetrics.descent()) / 2;
    painter.setFont(nameFont);
    painter.setPen(red);
    painter.drawText(left, baseline, name);
    painter.setFont(versionFont);
    painter.setPen(navy);
    painter.drawText(left + nameMetrics.horizontalAdvance(name) + gap, baseline, version);
    return image;
}

// ------------------------------------------------------------------ icons

// The icon colours. The 16-colour icon is painted with them and then every
// pixel is mapped to the nearest entry of a table built from them.
const QColor kIconOutline(26, 38, 62);
const QColor kIconSkirt(70, 96, 140);
const QColor kIconFace(238, 242, 248);
const QColor kIconInk(176, 30, 36);

// The top face of the icon's key cap, in the 32-unit design grid.
const QRectF kIconTop(4.5, 3.8, 23, 20.5);

// A key cap seen slightly from above, with 键 on its top.
void drawIconCap(QPainter& painter, int size) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(kIconOutline, 1.2));
    painter.setBrush(kIconSkirt);
    painter.drawRoundedRect(QRectF(1.6, 2.6, 28.8, 27.8), 5, 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kIconFace);
    painter.drawRoundedRect(kIconTop, 3.5, 3.5);
}

// At 32 pixels an outline of 键's twelve strokes smudges into a blot: the
// glyph is UMing's own 16 pixel bitmap, every stroke one solid pixel wide,
// centred on the cap's top.
void drawSmallIconGlyph(QPainter& painter) {
    QFont font(QString::fromLatin1(kSongFamily));
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::NoAntialias);
    QImage glyph(20, 20, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        QPainter ink(&glyph);
        ink.setFont(font);
        ink.setPen(kIconInk);
        ink.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("键"));
    }
    QRect box;
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            if (qAlpha(glyph.pixel(x, y)) != 0) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    const QPointF centre = kIconTop.center();
    painter.drawImage(QPoint(static_cast<int>(centre.x() - box.width() / 2.0),
                             static_cast<int>(std::ceil(centre.y() - box.height() / 2.0))),
                      glyph, box);
}

// The glyph 键 as drawn on the large icons, in the 32-unit design grid.
QPainterPath largeIconGlyphPath() {
    QFont font(QString::fromLatin1(kSongFamily));
    font.setPixelSize(200);
    QPainterPath path;
    path.addText(0, 0, font, QStringLiteral("键"));
    const QRectF room = kIconTop.adjusted(2.2, 1.8, -2.2, -1.8);
    const QRectF glyph = path.boundingRect();
    constexpr qreal kStroke = 0.7;
    const qreal fit = std::min((room.width() - kStroke) / glyph.width(), (room.height() - kStroke) / glyph.height());
    QTransform place;
    place.translate(room.center().x(), room.center().y());
    place.scale(fit, fit);
    place.translate(-glyph.center().x(), -glyph.center().y());
    return place.map(path).simplified();
}

// At larger sizes the glyph is the outline filled and stroked in one colour,
// which thickens every stroke evenly (a synthetic bold leaves seams), scaled
// to leave a margin round it on the cap's top.
void drawLargeIconGlyph(QPainter& painter, int size) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(kIconInk, 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kIconInk);
    painter.drawPath(largeIconGlyphPath());
}

QString svgColour(const QColor& c) {
    return c.name(QColor::HexRgb);
}

// The scalable icon: the large icons' drawing, written as SVG in the
// 32-unit grid.
QString iconSvg() {
    QString d;
    const QPainterPath glyph = largeIconGlyphPath();
    const auto number = [](qreal v) { return QString::number(v, 'f', 3); };
    for (int i = 0; i < glyph.elementCount(); ++i) {
        const QPainterPath::Element e = glyph.elementAt(i);
        if (e.isMoveTo()) {
            d += QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
        } else if (e.isLineTo()) {
            d += QStringLiteral("L%1 %2").arg(number(e.x), number(e.y));
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = glyph.elementAt(i + 1);
            const QPainterPath::Element end = glyph.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(end.x), number(end.y));
            i += 2;
        }
    }
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 32 32\">\n"
               "  <rect x=\"1.6\" y=\"2.6\" width=\"28.8\" height=\"27.8\" rx=\"5\" fill=\"%1\" stroke=\"%2\" "
               "stroke-width=\"1.2\"/>\n"
               "  <rect x=\"%3\" y=\"%4\" width=\"%5\" height=\"%6\" rx=\"3.5\" fill=\"%7\"/>\n"
               "  <path d=\"%8\" fill=\"%9\" stroke=\"%9\" stroke-width=\"0.7\" stroke-linejoin=\"round\"/>\n"
               "</svg>\n")
        .arg(svgColour(kIconSkirt), svgColour(kIconOutline), number(kIconTop.x()), number(kIconTop.y()),
             number(kIconTop.width()), number(kIconTop.height()), svgColour(kIconFace), d, svgColour(kIconInk));
}

QImage iconPicture(int size);

// Below 32 pixels the 32 pixel icon, scaled down smoothly: no glyph of 键's
// twelve strokes can be drawn on a smaller cap.
QImage smallIconPicture(int size) {
    return iconPicture(kIconSmall).scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage iconPicture(int size) {
    if (size < kIconSmall) {
        return smallIconPicture(size);
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.save();
    drawIconCap(painter, size);
    painter.restore();
    if (size == kIconSmall) {
        drawSmallIconGlyph(painter);
    } else {
        drawLargeIconGlyph(painter, size);
    }
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QColor mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Maps the painted icon onto at most 16 colours: the transparent entry, the
// design colours and the blends that antialiasing puts between them. Pixels
// less than half opaque become transparent.
QImage sixteenColours(const QImage& painted) {
    QList<QRgb> table{qRgba(0, 0, 0, 0)};
    for (const QColor& c :
         {kIconOutline, kIconSkirt, kIconFace, kIconInk, mix(kIconFace, kIconInk, 0.25), mix(kIconFace, kIconInk, 0.5),
          mix(kIconFace, kIconInk, 0.75), mix(kIconSkirt, kIconOutline, 0.5), mix(kIconFace, kIconSkirt, 0.5),
          mix(kIconFace, kIconSkirt, 0.25), mix(kIconSkirt, kIconInk, 0.5), mix(kIconFace, kIconOutline, 0.5),
          mix(kIconSkirt, kIconFace, 0.75)}) {
        table.append(c.rgb());
    }
    QImage indexed(painted.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            const QRgb pixel = painted.pixel(x, y);
            int best = 0;
            if (qAlpha(pixel) >= 128) {
                long bestDistance = -1;
                for (int i = 1; i < table.size(); ++i) {
                    const long dr = qRed(pixel) - qRed(table[i]);
                    const long dg = qGreen(pixel) - qGreen(table[i]);
                    const long db = qBlue(pixel) - qBlue(table[i]);
                    const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                    if (bestDistance < 0 || distance < bestDistance) {
                        bestDistance = distance;
                        best = i;
                    }
                }
            }
            indexed.setPixel(x, y, static_cast<uint>(best));
        }
    }
    return indexed;
}

// The 16-colour icon as the C++ table the program builds its window icon
// from: its colours, and a row of letters a line, '.' for the transparent
// entry and 'a' on for the others.
QByteArray windowIconHeader(const QImage& indexed) {
    QByteArray text = "// The window's 32 pixel icon: icon.png's pixels, written by\n"
                      "// tools/drawpictures beside it. A letter a pixel names its colour ('.' is\n"
                      "// transparent, 'a' the second colour, and so on). The window builds its\n"
                      "// icon from this table: decoding the PNG was the start-up's only use of\n"
                      "// libpng and zlib, whose code was then paged in for a few hundred bytes.\n"
                      "#pragma once\n\n"
                      "#include <array>\n#include <cstdint>\n#include <string_view>\n\n"
                      "namespace assets {\n\n"
                      "// 0xAARRGGBB\n"
                      "// clang-format off\n"
                      "inline constexpr std::array<std::uint32_t, ";
    const QList<QRgb> colours = indexed.colorTable();
    text += QByteArray::number(colours.size()) + "> kWindowIconColours{\n";
    for (const QRgb colour : colours) {
        text += "    0x" + QByteArray::number(colour, 16).rightJustified(8, '0') + ",\n";
    }
    text += "};\n\ninline constexpr std::array<std::string_view, " + QByteArray::number(indexed.height()) +
            "> kWindowIconRows{\n";
    for (int y = 0; y < indexed.height(); ++y) {
        QByteArray row;
        for (int x = 0; x < indexed.width(); ++x) {
            const int index = indexed.pixelIndex(x, y);
            row += index == 0 ? '.' : static_cast<char>('a' + index - 1);
        }
        text += "    \"" + row + "\",\n";
    }
    text += "};\n// clang-format on\n\n"
            "constexpr bool windowIconLetterFits(char letter) {\n"
            "    return letter == '.' || (letter >= 'a' && letter - 'a' + 1 < int(kWindowIconColours.size()));\n"
            "}\n\n"
            "// Every row as wide as the icon is high, every letter a colour of the table.\n"
            "constexpr bool windowIconRowsFit() {\n"
            "    for (const std::string_view row : kWindowIconRows) {\n"
            "        if (row.size() != kWindowIconRows.size()) {\n"
            "            return false;\n"
            "        }\n"
            "        for (const char letter : row) {\n"
            "            if (!windowIconLetterFits(letter)) {\n"
            "                return false;\n"
            "            }\n"
            "        }\n"
            "    }\n"
            "    return true;\n"
            "}\n"
            "static_assert(windowIconRowsFit());\n"
            "static_assert(kWindowIconColours[0] >> 24 == 0, \"'.' is transparent\");\n\n"
            "} // namespace assets\n";
    return text;
}

bool writeAll(const QDir& folder) {
    bool ok = true;
    const auto jpeg = [&](const QImage& image, const char* name) {
        const int quality = image.devicePixelRatio() > 1.0 ? kFineJpegQuality : kJpegQuality;
        const QString error = writeJpeg(image, folder.filePath(QString::fromLatin1(name)), quality);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "drawpictures: %s\n", qPrintable(error));
            ok = false;
        }
    };
    const auto png = [&](const QImage& image, const char* name) {
        if (!image.save(folder.filePath(QString::fromLatin1(name)), "PNG")) {
            std::fprintf(stderr, "drawpictures: cannot write %s\n", name);
            ok = false;
        }
    };
    jpeg(keyboardPicture(1), "keyboard.jpg");
    jpeg(postureChart(1), "posture.jpg");
    jpeg(creditsBadge(1), "credits.jpg");
    jpeg(keyboardPicture(2), "keyboard@2x.jpg");
    jpeg(postureChart(2), "posture@2x.jpg");
    jpeg(creditsBadge(2), "credits@2x.jpg");
    for (const int size : kIconSizes) {
        const QImage icon = iconPicture(size);
        png(size <= kIconSmall ? sixteenColours(icon) : icon, iconFile(size));
    }
    QFile table(folder.filePath(QStringLiteral("WindowIcon.h")));
    if (!table.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        table.write(windowIconHeader(sixteenColours(iconPicture(kIconSmall)))) < 0) {
        std::fprintf(stderr, "drawpictures: cannot write WindowIcon.h\n");
        ok = false;
    }
    QFile svg(folder.filePath(QStringLiteral("icon.svg")));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) || svg.write(iconSvg().toUtf8()) < 0) {
        std::fprintf(stderr, "drawpictures: cannot write icon.svg\n");
        ok = false;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments().mid(1);
    const bool checkOnly = !args.isEmpty() && args.first() == QStringLiteral("--check");
    if (args.size() != (checkOnly ? 2 : 1)) {
        std::fprintf(stderr, "usage: drawpictures [--check] <output-folder>\n");
        return EXIT_FAILURE;
    }
    // Without these fonts Qt would quietly substitute others and the legends
    // would no longer fit their caps.
    for (const char* family : {kSansFamily, kSongFamily}) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family))) {
            std::fprintf(stderr, "drawpictures: the font \"%s\" is not installed\n", family);
            return EXIT_FAILURE;
        }
    }
    const QDir folder(args.last());
    if (!checkOnly) {
        if (!QDir().mkpath(folder.path()) || !writeAll(folder)) {
            return EXIT_FAILURE;
        }
    }
    return checkPictures(folder);
}
