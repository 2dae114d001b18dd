#pragma once

// Qt's own texts (message-box buttons, the print and file dialogs, context menus)
// in Korean, from Qt's translations as the system ships them (or a "translations"
// folder beside the program). Installed once into the running application; the
// programs call it at start-up and the tests the same way. False when no Korean
// translation was found: Qt then speaks English.
bool installQtKorean();
