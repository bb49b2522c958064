// The window application's entry point.
#include "application.h"

int main(int argc, char** argv)
{
    return frv::ui::RunApplication(argc, argv);
}
