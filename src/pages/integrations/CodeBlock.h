#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class CodeView;
class LightCopyButton;

// A dark code panel with one copy button. With a title, the button sits in a
// title bar above the code; without, it floats over the code's top right
// corner, where the code keeps room for it. `compact` only makes the code's
// font smaller.
//
// Object names: "codeView", "codeCopyButton".
class CodeBlock : public QWidget
{
    Q_OBJECT
public:
    CodeBlock(const QString& code, bool compact, const std::optional<QString>& title, QWidget* parent = nullptr);

    QString code() const;
    // `secret`: the code holds the API key, so copies of it carry the
    // clipboard managers' hint.
    void setCode(const QString& code, bool secret = false);
    std::optional<QString> title() const { return m_title; }
    void setTitle(const QString& title);

    CodeView* codeView() const { return m_view; }
    LightCopyButton* copyButton() const { return m_copy; }

signals:
    // The copy button put the code on the clipboard.
    void copied();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<QString> m_title;
    CodeView* m_view;
    LightCopyButton* m_copy;
    class TitleBar;
    TitleBar* m_titleBar = nullptr;
};
