/*
 * clippedTexts() is the way in: it walks the descendants of a window and hands each to the check
 * for its widget type, and each check appends its findings to the one list passed by reference, so
 * an empty result means that no problem was found. The widths are measured with each widget's own
 * font and compared with its present size, partly through its style. The outcome therefore depends
 * on the font and style in use, and the window needs its final size and texts before the call.
 */
#pragma once

// Finds texts that do not fit the widget that shows them: a label, button, frame title, line edit, combo box or
// list row whose text is wider or taller than the room the widget gives it, or a text widget that reaches outside
// its parent. Used by every window's tests; returns one line per problem.

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTextBlock>
#include <QTextLayout>
#include <QWidget>

namespace TextFit {

// An unnamed widget is reported by its class name. Both values go in through one arg() call, so a
// "%1" or "%2" inside a widget's text is left as it stands.
inline QString describe(const QWidget *widget, const QString &text)
{
    const QString name =
        widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
    return QStringLiteral("%1 \"%2\"").arg(name, text);
}

inline QString withoutMnemonic(QString text)
{
    // "&&" stands for a visible ampersand, so it is set aside before the single ones go: "Save &&
    // E&xit" becomes "Save & Exit". Removing every "&" first would lose the visible one.
    static const QString placeholder = QStringLiteral("\x01");
    text.replace(QStringLiteral("&&"), placeholder);
    text.remove(QLatin1Char('&'));
    text.replace(placeholder, QStringLiteral("&"));
    return text;
}

inline void checkLabel(const QLabel *label, QStringList &problems)
{
    // Plain font metrics would count the tags of rich text as visible characters.
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return;
    const QFontMetrics metrics(label->font());
    // QLabel's margin() is not part of contentsRect(): a frameless 100x20 label with a margin of 2
    // leaves 96x16.
    const QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QString text = label->text();
    // Wrapped text is laid out at the room's width with height to spare, so too much text shows up
    // as excess height, and a single word too long to wrap as excess width.
    QSize needed;
    if (label->wordWrap())
        needed = metrics.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, text).size();
    else
        needed = metrics.size(Qt::TextSingleLine, text);
    if (needed.width() > room.width() || needed.height() > room.height())
        problems << describe(label, text) + QStringLiteral(" needs %1x%2, has %3x%4")
                                                .arg(needed.width())
                                                .arg(needed.height())
                                                .arg(room.width())
                                                .arg(room.height());
}

inline void checkButton(const QAbstractButton *button, QStringList &problems)
{
    const QString text = withoutMnemonic(button->text());
    if (text.isEmpty())
        return;
    const QFontMetrics metrics(button->font());
    // The style's margin is added to the width only; the height has to hold just one line of the
    // font.
    const int frame = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    const QSize needed = metrics.size(Qt::TextShowMnemonic, text) + QSize(frame, 0);
    if (needed.width() > button->width() || metrics.height() > button->height())
        problems << describe(button, text) +
                        QStringLiteral(" needs %1 wide, has %2").arg(needed.width()).arg(button->width());
}

inline void checkGroupBox(const QGroupBox *box, QStringList &problems)
{
    if (box->title().isEmpty())
        return;
    // QGroupBox::initStyleOption() is protected, so the option is filled in here; the style needs
    // the title and the subcontrols in it to work out the label's rectangle.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const int needed = QFontMetrics(box->font()).horizontalAdvance(withoutMnemonic(box->title()));
    if (label.width() < needed || label.right() > box->width())
        problems << describe(box, box->title()) + QStringLiteral(" title does not fit");
}

inline void checkLineEdit(const QLineEdit *edit, QStringList &problems)
{
    if (edit->text().isEmpty())
        return;
    const QMargins margins = edit->textMargins();
    const int frame =
        edit->hasFrame() ? 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    // With a width of 100, a frame width of 2 and no text margins, the room is 100 - 4 - 4 = 92: a
    // text 92 wide passes, one 93 wide is reported.
    const int room = edit->width() - frame - margins.left() - margins.right() - 4;
    const QFontMetrics metrics(edit->font());
    if (metrics.horizontalAdvance(edit->text()) > room || metrics.height() > edit->height())
        problems << describe(edit, edit->text()) + QStringLiteral(" has %1 px").arg(room);
}

inline void checkComboBox(const QComboBox *combo, QStringList &problems)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    // The style's edit field already leaves out the drop-down arrow and the frame.
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    const QFontMetrics metrics(combo->font());
    // Every item is measured, not only the current one, since picking any of them puts it in the
    // field.
    for (int i = 0; i < combo->count(); ++i) {
        if (metrics.horizontalAdvance(combo->itemText(i)) > field.width())
            problems << describe(combo, combo->itemText(i)) + QStringLiteral(" has %1 px").arg(field.width());
    }
}

inline void checkListWidget(const QListWidget *list, QStringList &problems)
{
    const QFontMetrics metrics(list->font());
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // Room for the vertical scroll bar is kept even while it is hidden, so a row does not start to
    // clip when the list grows. A visible bar has already narrowed the viewport: with a 16 px bar,
    // 200 - 16 - 4 and 184 - 0 - 4 both give 180.
    const int room = list->viewport()->width() - (list->verticalScrollBar()->isVisible() ? 0 : scrollBar) - 4;
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text();
        if (metrics.horizontalAdvance(text) > room)
            problems << describe(list, text) + QStringLiteral(" has %1 px").arg(room);
    }
}

// A running list holds one game a line: a line that wraps onto a second one puts the lists out of step.
inline void checkPlainText(const QPlainTextEdit *edit, QStringList &problems)
{
    // The line counts come from the editor's existing layout, so it must have been laid out at its
    // final width; a block without lines yet counts 0 and passes.
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        if (block.layout() && block.layout()->lineCount() > 1)
            problems << describe(edit, block.text()) +
                            QStringLiteral(" wraps onto %1 lines").arg(block.layout()->lineCount());
    }
}

// Checks every text widget under window that is visible, and every label even while hidden (labels are shown
// with their captions at other times), and that each lies within its parent.
inline QStringList clippedTexts(const QWidget *window)
{
    QStringList problems;
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        // isVisibleTo() asks whether the widget would show if window did, so window itself need
        // not be on screen.
        const bool shown = widget->isVisibleTo(window);
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            checkLabel(label, problems);
        // Hidden labels stop here too: their text has been measured, but their place in the parent
        // is not checked.
        if (!shown)
            continue;
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            checkButton(button, problems);
        else if (const auto *box = qobject_cast<const QGroupBox *>(widget))
            checkGroupBox(box, problems);
        else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
            checkLineEdit(edit, problems);
        else if (const auto *combo = qobject_cast<const QComboBox *>(widget))
            checkComboBox(combo, problems);
        else if (const auto *list = qobject_cast<const QListWidget *>(widget))
            checkListWidget(list, problems);
        else if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
            checkPlainText(plain, problems);
        const auto *box = qobject_cast<const QGroupBox *>(widget);
        const bool showsText = qobject_cast<const QLabel *>(widget) || qobject_cast<const QAbstractButton *>(widget) ||
                               (box && !box->title().isEmpty()) || qobject_cast<const QLineEdit *>(widget) ||
                               qobject_cast<const QComboBox *>(widget);
        const QWidget *parent = widget->parentWidget();
        // geometry() is in the parent's coordinates, so it compares directly with the parent's
        // rect(): a child at x 90 and 20 wide reaches outside a parent 100 wide. A widget that is
        // a window of its own has screen coordinates instead and is left out.
        if (showsText && parent && !widget->isWindow() && !parent->rect().contains(widget->geometry()))
            problems << describe(widget, QString()) + QStringLiteral(" reaches outside its parent");
    }
    return problems;
}

} // namespace TextFit
