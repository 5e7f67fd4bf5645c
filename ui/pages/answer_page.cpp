#include "pages/answer_page.h"

#include "common/utf8_text.h"
#include "widgets/note_mark.h"
#include "widgets/output_box.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLocale>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace galvora::ui {

namespace {

QString row(const QString& caption, const QString& value)
{
    return caption + QLatin1Char('\t') + value;
}

bool is_enter(const QKeyEvent* key)
{
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

} // namespace

AnswerPage::AnswerPage(QWidget* parent) : AnswerSource(parent)
{
    copyAll_ = new QAction(QStringLiteral("Kopiuj wszystko"), this);
    copyAll_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    // Only the page in front answers the shortcut, wherever its focus is.
    copyAll_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    copyAll_->setEnabled(false);
    connect(copyAll_, &QAction::triggered, this, &AnswerPage::copyAnswer);
    addAction(copyAll_);
    // Right-clicking the page, its labels or its groups offers the page's actions.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void AnswerPage::setAnswer(galvora::Answer answer)
{
    answer_ = std::move(answer);
    copyAll_->setEnabled(true);
    changed_ = true;
    if (updating_ == 0) announce();
}

void AnswerPage::clearAnswer()
{
    if (!answer_) return;
    answer_.reset();
    copyAll_->setEnabled(false);
    changed_ = true;
    if (updating_ == 0) announce();
}

void AnswerPage::announce()
{
    changed_ = false;
    if (noteMark_) {
        QStringList notes;
        if (answer_)
            for (const galvora::Note& n : answer_->notes) notes << QString::fromStdString(n.text);
        noteMark_->setNotes(notes);
    }
    Q_EMIT answerChanged();
}

QString AnswerPage::answerText() const
{
    if (!answer_) return {};
    const galvora::Answer& a = *answer_;
    QStringList lines{row(QStringLiteral("Wymiar nominalny"), sizeText(a))};
    if (!a.is_fit()) {
        // The page's own words: "Walek" as its group captions write it.
        const bool hole = a.first_side().side() == galvora::Side::hole;
        lines << row(hole ? QStringLiteral("Otwór") : QStringLiteral("Walek"), text_of(a.name));
    } else if (catalogueFits_) {
        lines << row(QStringLiteral("Pasowanie"), text_of(a.name));
    } else {
        lines << row(QStringLiteral("Otwór"), text_of(a.hole->key.text()))
              << row(QStringLiteral("Walek"), text_of(a.shaft->key.text()));
    }
    for (const OutputBox* box : figures_)
        if (box->count() > 0) lines << row(box->caption(), box->copyText());
    if (a.kind) lines << row(QStringLiteral("Rodzaj"), text_of(a.kind_word()));
    if (!a.catalogue_word.empty()) lines << row(QStringLiteral("Rodzaj wg katalogu"), text_of(a.catalogue_word));
    for (const galvora::Note& n : a.notes) lines << row(QStringLiteral("Uwaga"), text_of(n.text));
    return lines.join(QLatin1Char('\n'));
}

// The nominal size as the other figures are copied: in the locale's
// decimal style, so a Polish spreadsheet reads 10,5 as a number (10.5 is a
// date there), at the precision typed.
QString AnswerPage::sizeText(const galvora::Answer& a)
{
    if (!a.size.accepted()) return QString::fromStdString(a.size_text);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(a.size.nominal, 'g', 15);
}

void AnswerPage::copyAnswer() const
{
    if (answer_) QGuiApplication::clipboard()->setText(answerText());
}

void AnswerPage::setShowButton(QLineEdit* sizeEdit, QPushButton* button)
{
    showButton_ = button;
    sizeEdit->installEventFilter(this);
    button->installEventFilter(this);
    // Enter in a letter, grade or fit list computes as well; an open list
    // takes its own Enter first, to choose the entry.
    for (QComboBox* list : findChildren<QComboBox*>()) list->installEventFilter(this);
}

void AnswerPage::setFigureBoxes(std::vector<OutputBox*> boxes)
{
    figures_ = std::move(boxes);
}

bool AnswerPage::eventFilter(QObject* watched, QEvent* event)
{
    // A push button outside a dialog takes Space only, and a line edit
    // passes Enter on: both are caught here. A held key presses once.
    if (showButton_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (is_enter(key)) {
            if (!key->isAutoRepeat() && showButton_->isEnabled()) showButton_->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool AnswerPage::event(QEvent* event)
{
    // Edits and selectors have no caption of their own, only a hint: the
    // hint names them to assistive technology. Done when the page is first
    // shown, after its constructor has given every hint.
    if (event->type() == QEvent::Polish) {
        for (QWidget* control : findChildren<QWidget*>()) {
            if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control)) continue;
            if (control->accessibleName().isEmpty() && !control->toolTip().isEmpty())
                control->setAccessibleName(control->toolTip());
        }
    }
    return QWidget::event(event);
}

} // namespace galvora::ui
