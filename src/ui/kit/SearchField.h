#pragma once

#include <QColor>
#include <QWidget>

class IconButton;
class QLineEdit;

// The search box of the lists: a magnifying glass, a plain text field of a
// fixed width and, while the text is not empty, a clear button. Every edit
// is reported at once; there is no submit action.
class SearchField : public QWidget
{
    Q_OBJECT
public:
    // `fill` is the box's background (#F8FAFC on white cards, white on tinted ones).
    SearchField(const QString& placeholder, int fieldWidth = 220, const QColor& fill = QColor(0xF8, 0xFA, 0xFC),
                QWidget* parent = nullptr);

    QString text() const;
    // Sets the text without reporting it as an edit.
    void setText(const QString& text);

    // Without a clear button (boxes whose design has none).
    void setClearButtonShown(bool shown);

    QLineEdit* lineEdit() const { return m_edit; }
    IconButton* clearButton() const { return m_clear; }

signals:
    // The user changed the text: typed, pasted, cleared it with the button, or
    // set it through assistive technology.
    void textEdited(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateClearButton();

    QLineEdit* m_edit;
    IconButton* m_clear;
    QColor m_fill;
    bool m_clearAllowed = true;
    bool m_settingText = false;
};
