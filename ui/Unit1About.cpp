#include "Unit1.h"

void TForm1::N10Click() {}

void TForm1::N11Click() {}
