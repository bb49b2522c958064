// The language dialog.
#include "Unit3.h"

#include <QLineEdit>

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Language");
    // Parented to the dialog, which deletes it with itself; no geometry or text is set here.
    eLang = new QLineEdit(this);
}

void TForm3::FormCreate() {}
