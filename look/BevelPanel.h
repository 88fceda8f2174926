// BevelPanel: a filled rectangular panel with the classic one-pixel outer
// and inner bevels (raised: light top-left, dark bottom-right; lowered: the
// reverse) and an optional caption centred in it, shown literally.
//
// It paints its own background, so a panel laid over other controls covers
// them. Children are placed by their owner.
#pragma once

#include <QFrame>
#include <QString>

namespace look {

class BevelPanel : public QFrame {
    Q_OBJECT
public:
    enum class Bevel { None, Raised, Lowered };

    explicit BevelPanel(QWidget* parent = nullptr);

    void setBevels(Bevel outer, Bevel inner);
    Bevel outerBevel() const { return outer_; }
    Bevel innerBevel() const { return inner_; }

    void setBackground(const QColor& color);
    QColor background() const;

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setCaptionColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel outer_ = Bevel::None;
    Bevel inner_ = Bevel::None;
    QString caption_;
    QColor captionColor_ = Qt::black;
};

} // namespace look
