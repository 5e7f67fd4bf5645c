// A temporary working folder for a UI test: the program opens its data files
// by bare name, so the test makes this folder current and writes its fixture
// files into it.
#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>

// The program's own widgets and helpers.
using namespace galvora::ui;

class WorkingFolder {
public:
    WorkingFolder() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~WorkingFolder() { QDir::setCurrent(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    std::filesystem::path path() const { return std::filesystem::path(dir_.path().toStdString()); }
    std::filesystem::path operator/(const char* name) const { return path() / name; }

private:
    QTemporaryDir dir_;
    QString previous_;
};
