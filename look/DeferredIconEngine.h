// DeferredIconEngine: an icon that is made only when first drawn or
// measured, by a function given in its place; until then nothing is read.
// For icons that must exist but are seldom seen (a bar's extension arrow),
// whose making costs something at start-up. Every request but isNull()
// makes it and is answered by it; isNull() is false until then.
#pragma once

#include <QIcon>
#include <QIconEngine>

#include <functional>
#include <memory>
#include <optional>

namespace look {

class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    struct State {
        std::function<QIcon()> make;
        std::optional<QIcon> made;
    };

    const QIcon& icon();

    // Shared with the clones, so the icon is made once for all of them.
    std::shared_ptr<State> state_;
};

} // namespace look
