#include "widgets/letter_search.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace galvora::ui {

namespace {

class LetterSearch final : public QObject {
public:
    explicit LetterSearch(QComboBox* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.size() != 1 || !text.front().isLetter() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        // Letters typed within the platform's interval make one text.
        if (!typing_.isValid() || typing_.elapsed() > QApplication::keyboardInputInterval()) typed_.clear();
        typing_.start();
        typed_ += text;
        int row = find(typed_);
        if (row < 0) {
            typed_ = text;
            row = find(typed_);
        }
        if (row < 0) return true;
        if (watched == box_)
            box_->setCurrentIndex(row);
        else
            box_->view()->setCurrentIndex(box_->model()->index(row, box_->modelColumn()));
        return true;
    }

private:
    int find(const QString& typed) const
    {
        for (int i = 0; i < box_->count(); ++i)
            if (box_->itemText(i).compare(typed, Qt::CaseInsensitive) == 0) return i;
        for (int i = 0; i < box_->count(); ++i)
            if (box_->itemText(i).startsWith(typed, Qt::CaseInsensitive)) return i;
        return -1;
    }

    QComboBox* box_;
    QString typed_;
    QElapsedTimer typing_;
};

} // namespace

void pick_letters_as_typed(QComboBox* box)
{
    auto* search = new LetterSearch(box);
    box->installEventFilter(search);
    box->view()->installEventFilter(search);
}

} // namespace galvora::ui
