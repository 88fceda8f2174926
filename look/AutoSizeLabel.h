// AutoSizeLabel: a label that is always exactly the size of its text (a
// fixed size, set before the text changes: see setSizedText).
//
// Sizing a label to its text means laying the text out; the prompt labels
// of a drill show the same few dozen characters over and over, so the size
// for each text is remembered (the label's font does not change after it is
// placed; setFont forgets what was remembered). An empty text gives the
// label no size and measures nothing, so it opens no font.
#pragma once

#include <QHash>
#include <QLabel>
#include <QSize>
#include <QString>

namespace look {

class AutoSizeLabel final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void setSizedText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    QHash<QString, QSize> sizes_;
};

} // namespace look
