// The About box.
#include "Unit4.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("A propos");
}
