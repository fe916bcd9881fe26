/*
 * Holds the keys table's rows as constant data, in the order the keys window lists them. Every
 * shown string is a source text marked with QT_TRANSLATE_NOOP under the KeysTable context. The
 * macro only lets Qt's translation tools collect the text; KeysTableRows looks each one up when
 * the window is built. A row either spells out its own keys, or names a command-table row through
 * CommandRow, whose commands give the key cell through CommandKeysCell, so those keys are written
 * once, beside the commands. KeysRows hands the array out as a read-only span.
 */
#include "KeysRows.h"

#include <QtGlobal>

#include <array>

// Kept outside the unnamed namespace because KeysTableRows shows it for any row whose Where is
// null. Its context must stay KeysTable, the one KeysTableRows translates with; otherwise the
// lookup finds nothing and the Russian source text shows.
const char* const AnyWindow = QT_TRANSLATE_NOOP("KeysTable", "любое окно");

namespace {

// These place names are shared by many rows; each row holds only the pointer, and the text is
// translated at each use. Editing a source string here or in a row unties it from its existing
// translation until the translation files are updated, since the lookup goes by exact text.
const char* const Grid = QT_TRANSLATE_NOOP("KeysTable", "сетка редактора");
// The overview window's rows, whose mouse actions scroll the editor rather than draw.
const char* const Overview = QT_TRANSLATE_NOOP("KeysTable", "окно «Карта»");
const char* const Legend = QT_TRANSLATE_NOOP("KeysTable", "легенда");
// The 3D view's own mouse actions and keys go under this place; the key filter leaves them to the
// view, which takes F3 alone of the commands.
const char* const View3D = QT_TRANSLATE_NOOP("KeysTable", "3D-вид");
// The menu rows, whose key cells are menu names left unmarked. KeysTableRows still passes them
// through translate, which returns a text unchanged when no translation exists, so they stay in
// Russian in every language.
const char* const ToolWindow = QT_TRANSLATE_NOOP("KeysTable", "панель инструментов");

// std::to_array takes the row count from the list, so rows are added or removed here alone.
// Designated initializers must follow TKeysRow's member order, and members left out take their
// defaults, which is how command rows go without Where and Keys. A CommandRow is compared with
// each command's KeysRow by exact text, so a misspelled one leaves the key cell empty. The texts
// restate behaviour coded elsewhere, such as the zoom steps and point sizes, and are not read from
// it, so a change there needs the text changed by hand.
const auto Rows = std::to_array<TKeysRow>({
  {.Where = Grid, .Keys = QT_TRANSLATE_NOOP("KeysTable", "левая кнопка или перетаскивание с ней"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "рисует квадрат карандаша выбранным цветом и уровнем, без пропусков даже при "
                                          "быстром движении")},
  {.Where = Grid, .Keys = QT_TRANSLATE_NOOP("KeysTable", "Ctrl + левая кнопка или перетаскивание"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "стирает: белый цвет, уровень 0; Ctrl, нажатый или отпущенный во время "
                                          "перетаскивания, действует со следующего движения")},
  {.Where = Grid, .Keys = QT_TRANSLATE_NOOP("KeysTable", "Shift + левая кнопка"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "заливает область клетки (связанные с ней сторонами клетки того же цвета и "
                                          "уровня) цветом и уровнем карандаша; движение с нажатой кнопкой ничего не "
                                          "рисует")},
  {.Where = Grid, .Keys = QT_TRANSLATE_NOOP("KeysTable", "Ctrl + Shift + левая кнопка"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "заливает область белым цветом ластика с уровнем 0")},
  {.Where = Grid, .Keys = QT_TRANSLATE_NOOP("KeysTable", "правая кнопка"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "переносит тип и уровень клетки на панель инструментов")},
  {.Where = Grid, .Keys = QT_TRANSLATE_NOOP("KeysTable", "движение указателя"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "строка состояния окна «Карта»: уровень под указателем, крутизна "
                                          "относительно предыдущей клетки, глубина или высота")},
  {.Where = Grid, .Keys = QT_TRANSLATE_NOOP("KeysTable", "Ctrl + колесо"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "увеличивает или уменьшает масштаб: 2, 4, 8, 16 и 32 точки на клетку, "
                                          "клетка под указателем остаётся под ним; при каждом запуске 8")},
  {.Where = Grid,
   .Keys = QT_TRANSLATE_NOOP("KeysTable", "перетаскивание левой кнопкой при нажатом пробеле или перетаскивание "
                                          "средней кнопкой"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "сдвигает вид (указатель — раскрытая ладонь, при перетаскивании — сжатая); "
                                          "ничего не рисуется, а нажатие средней кнопки всё так же завершает штрих")},
  {.Where = Grid, .Keys = QT_TRANSLATE_NOOP("KeysTable", "указатель над сеткой"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "обводит квадрат, который поставит карандаш; с Shift — клетку, от которой "
                                          "пойдёт заливка; с Ctrl — пунктирный контур ластика")},
  {.Where = Overview, .Keys = QT_TRANSLATE_NOOP("KeysTable", "любая кнопка, отпущенная над картой"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "прокручивает редактор к этой клетке")},
  {.Where = Overview, .Keys = QT_TRANSLATE_NOOP("KeysTable", "указатель над картой"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "рамка показывает часть карты, видимую в редакторе")},
  {.Where = Overview, .Keys = QT_TRANSLATE_NOOP("KeysTable", "перетаскивание левой кнопкой по карте"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "прокручивает редактор вслед за указателем")},
  {.Where = Legend, .Keys = QT_TRANSLATE_NOOP("KeysTable", "любая кнопка"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "выбирает тип и уровень по нажатой строке")},
  {.CommandRow = "undo", .Text = QT_TRANSLATE_NOOP("KeysTable", "отменяет последний штрих или заливку")},
  {.CommandRow = "redo", .Text = QT_TRANSLATE_NOOP("KeysTable", "возвращает отменённое")},
  {.CommandRow = "pointsize",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "уменьшает или увеличивает размер карандаша по ряду 1, 3, 5, 7, 9 и 21, как "
                                          "меню «Размер точки»")},
  {.CommandRow = "type",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "типы «пусто», «вода», «суша» и «горы», как кнопки панели инструментов")},
  {.CommandRow = "level",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "уровень выше или ниже на 1 (кроме типа «пусто»; `+` и `-` цифрового блока "
                                          "тоже); с Shift — на 10")},
  {.CommandRow = "file",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "команды «Новый», «Загрузить», «Сохранить» и «Выход» с их вопросами")},
  {.CommandRow = "file.land",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "«Создать рельеф…»: суша из шума по зерну (размер, зерно или «Случайно», "
                                          "размер холмов, шероховатость, доли воды и гор, остров, эрозия) с затенённым "
                                          "образцом; «Создать» заменяет клетки карты одним шагом, а если карты нет, "
                                          "создаёт карту выбранного размера")},
  {.CommandRow = "file.erosion",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "«Эрозия…»: капли воды и осыпание склонов размывают выделение или всю карту "
                                          "одним шагом; долгий расчёт показывает ход и его можно отменить, и тогда "
                                          "карта остаётся как была")},
  {.CommandRow = "tool.pencil",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "карандаш: рисует выбранным типом и уровнем (с него начинается каждый запуск)")},
  {.CommandRow = "tool.smooth",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "сглаживание: каждая клетка получает средний уровень окружающих клеток "
                                          "своего типа (3 × 3, с округлением, половины вверх)")},
  {.CommandRow = "tool.raise",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "выше, ниже: каждая клетка на шаг выше или ниже (у суши и гор уровень ± 1, "
                                          "у воды ∓ 1), в пределах 0..255")},
  {.CommandRow = "tool.level",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "уровень: каждая клетка получает выбранный уровень, сохраняя свой тип")},
  {.CommandRow = "tool.erode",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "эрозия: каждый штамп роняет в квадрат капли воды, тем больше, чем больше "
                                          "квадрат; они промывают русла и откладывают породу там, где замедляются; "
                                          "пустые и стёртые клетки служат стенами; панель 4 показывает «эрозия»")},
  {.CommandRow = "select",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "выделение: перетаскивание левой кнопкой выделяет прямоугольник клеток, "
                                          "обведённый двухцветной рамкой поверх сетки (не в самой карте); щелчок вне "
                                          "его или Esc снимает выделение; `P` возвращает карандаш; панель 4 "
                                          "показывает «выдел.»")},
  {.CommandRow = "delete",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "стирает выделение: белый цвет, уровень 0, одним шагом")},
  {.CommandRow = "clipboard",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "вырезает выделение (копирует и стирает одним шагом) или копирует его; блок "
                                          "попадает и в системный буфер обмена как PNG в кодировке файла карты (RGBA, "
                                          "альфа = 255 − уровень)")},
  {.CommandRow = "paste",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "скопированный блок или PNG-блок из другой программы повисает на указателе "
                                          "полупрозрачным образцом; любое другое изображение отклоняется с сообщением")},
  {.CommandRow = "floating",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "пока блок на указателе: отражает его слева направо или сверху вниз, "
                                          "поворачивает на 90° по часовой стрелке или обратно")},
  {.Where = Grid, .Keys = QT_TRANSLATE_NOOP("KeysTable", "левая кнопка, пока блок на указателе"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "кладёт блок серединой на клетку одним шагом; клетки за краем карты "
                                          "отбрасываются")},
  {.CommandRow = "drop",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "убирает блок с указателя, а если его нет, снимает выделение")},
  {.CommandRow = "map.flip",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "отражает всю карту слева направо или сверху вниз одним шагом")},
  {.CommandRow = "map.turn",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "поворачивает всю карту на 90° по часовой стрелке или против неё одним "
                                          "шагом")},
  {.CommandRow = "map.shift",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "сдвигает всю карту на клетку в эту сторону, с переносом через край, одним "
                                          "шагом; если держать клавишу, сдвиг повторяется. Окружения вроде Openbox, "
                                          "Xfce и GNOME занимают Ctrl+Alt+стрелки под переключение рабочих столов: "
                                          "там до программы доходят Ctrl+Shift+стрелки")},
  {.CommandRow = "map.size",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "меняет размер карты на 64, 128 или 256: при увеличении карта остаётся в "
                                          "левом верхнем углу, а новые клетки получают выбранный цвет и уровень, при "
                                          "уменьшении карта обрезается после вопроса «Часть карты будет потеряна. "
                                          "Продолжить?»; список размеров, сетка и окно «Карта» следуют за ней, а "
                                          "Ctrl+Z возвращает карту вместе с её размером")},
  {.CommandRow = "mirror",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "зеркальное рисование: выключено → слева направо → сверху вниз → с четырёх "
                                          "сторон → выключено; каждый штамп, каждая заливка и каждый штамп режимов "
                                          "рельефа повторяются тем же шагом в отражённых клетках (столбец "
                                          "x ↔ N − 1 − x, строка y ↔ N − 1 − y, где N — сторона карты); каждую ось "
                                          "показывает линия через сетку")},
  {.CommandRow = "zoom",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "увеличивает или уменьшает масштаб редактора относительно середины его вида "
                                          "(и Ctrl с `+` цифрового блока)")},
  {.CommandRow = "zoom.reset", .Text = QT_TRANSLATE_NOOP("KeysTable", "возвращает 8 точек на клетку")},
  {.CommandRow = "relief",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "включает и выключает тени рельефа в редакторе и окне «Карта»: каждый цвет "
                                          "освещён по наклону вокруг клетки, свет с северо-запада; в файлах, пипетке и "
                                          "показаниях цвета остаются обычными")},
  {.CommandRow = "3d", .Text = QT_TRANSLATE_NOOP("KeysTable", "открывает окно «Рельеф 3D» или скрывает его")},
  {.Where = View3D, .Keys = QT_TRANSLATE_NOOP("KeysTable", "перетаскивание левой кнопкой"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "вращает вид вокруг середины карты")},
  {.Where = View3D, .Keys = QT_TRANSLATE_NOOP("KeysTable", "перетаскивание правой или средней кнопкой"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "сдвигает вид над местностью")},
  {.Where = View3D, .Keys = QT_TRANSLATE_NOOP("KeysTable", "колесо"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "приближает или отдаляет вид")},
  {.Where = View3D, .Keys = QT_TRANSLATE_NOOP("KeysTable", "Shift + колесо, PgUp, PgDn"),
   .Text = QT_TRANSLATE_NOOP("KeysTable", "увеличивает или уменьшает вертикальный масштаб на четверть")},
  // Key names only: the same in both languages.
  {.Where = View3D, .Keys = "Home",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "возвращает камеру в начальное положение: взгляд с юго-запада, 35° вниз")},
  {.Where = View3D, .Keys = "Ctrl+Shift+S",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "сохраняет показанное изображение в файл PNG")},
  // The menus' Russian names, which the README quotes as they are.
  {.Where = ToolWindow, .Keys = "Правка, Вид, Инструмент",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "команды выше, которые действуют на карту, вид и режим карандаша, каждая "
                                          "со своей клавишей рядом; пункт серый, пока не может действовать (нечего "
                                          "отменить или вернуть, нет выделения, нет карты), а «Тени рельефа», "
                                          "«3D-вид», зеркало и режим показывают своё состояние")},
  {.Where = ToolWindow, .Keys = "Справки, Клавиши",
   .Text = QT_TRANSLATE_NOOP("KeysTable", "эта таблица в отдельном окне")},
});

} // namespace

// Returns a view of the static array, valid for the whole run and never copied; callers walk it in
// table order.
std::span<const TKeysRow> KeysRows()
{
  return Rows;
}
