// The About box: product name, version, author and the span of sizes.
// Created hidden at start-up, shown without being modal, hidden (never
// destroyed) when closed.
#pragma once

#include <QDialog>

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};
