#pragma once

#include <QPlainTextEdit>

// The read-only code text of a code panel: light monospaced text on the
// panel's dark ground, never wrapped (long lines scroll sideways), as tall as
// its lines. A selection copied out of secret code (it holds the API key)
// carries the clipboard managers' hint, like the copy buttons.
class CodeView : public QPlainTextEdit
{
    Q_OBJECT
public:
    CodeView(qreal points, int trailingRoom, QWidget* parent = nullptr);

    void setCode(const QString& code, bool secret);
    bool isSecret() const { return m_secret; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int textHeight() const;
    void fitHeight();

    bool m_secret = false;
};
