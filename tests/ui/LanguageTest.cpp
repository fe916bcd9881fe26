// The language chosen from the user's interface languages, and the windows' texts in each: the
// Russian ones exactly as they are without any translation, the English ones as people and the
// real-display tests expect them; the plain libraries' messages too.

#include "Guard.h"
#include "KeysBox.h"
#include "KeysRows.h"
#include "LandDialogs.h"
#include "LevelWords.h"
#include "MapFixtures.h"
#include "Pictures.h"
#include "PngFixtures.h"
#include "ProgramLanguage.h"
#include "UnitAbout.h"
#include "UnitTerrain3D.h"
#include "UnitWizard1.h"
#include "UnitWizard2.h"
#include "UserFolders.h"
#include "WindowsFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

TEST(ProgramLanguage, ChosenFromTheFirstInterfaceLanguage)
{
  using enum TProgramLanguage;
  const struct {
    const char* Locale;
    QStringList UiLanguages;
    TProgramLanguage Expected;
  } cases[] = {
    // LANG unset, C, C.UTF-8 and POSIX all read as the C locale.
    {"C", {"C"}, Russian},
    {"POSIX", {"POSIX"}, Russian},
    {"C", {}, Russian},
    {"ru_RU", {"ru-RU", "ru-Cyrl-RU", "ru"}, Russian},
    {"ru_UA", {"ru-UA", "ru"}, Russian},
    {"en_US", {"en-US", "en-Latn-US", "en"}, English},
    {"de_DE", {"de-DE", "de-Latn-DE", "de"}, English},
    // LANGUAGE comes first: it can make a Russian locale English and the other way round.
    {"en_US", {"en", "en-Latn-US", "en-US"}, English},
    {"ru_RU", {"ru", "ru-Cyrl-RU", "ru-RU"}, Russian},
    {"de_DE", {"de", "ru"}, English},
    // Rusyn's code merely starts with the letters.
    {"rue_UA", {"rue-UA", "rue"}, English},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LanguageFor(QString::fromLatin1(c.Locale), c.UiLanguages), c.Expected)
      << c.Locale << " " << c.UiLanguages.join(QLatin1Char(',')).toStdString();
}

struct TShownTexts {
  TProgramLanguage Language;
  const char* Menus[3];
  const char* FileItems[7];
  const char* HelpItems[3];
  const char* Tools[4];
  const char* NewFile;
  const char* Map;
  const char* MapSize;
  const char* Depth;
  const char* SavePrompt;
  const char* ShrinkQuestion;
  const char* NotSquare;
  const char* NotPng;
  const char* Damaged;
  const char* TooLarge;
  const char* NoHome;
};

const TShownTexts Texts[] = {
  {TProgramLanguage::Russian,
   {"Файл", "Размер точки", "Справки"},
   {"Новый", "Создать рельеф…", "Эрозия…", "Загрузить", "Сохранить", "Вызвать Мага при следующем запуске", "Выход"},
   {"О программе", "Файл ReadMe", "Клавиши"},
   {"пусто", "вода", "суша", "горы"},
   "[Новый файл]", "Карта", "Размер карты :", "Глубина", "Сохранить файл?",
   "Часть карты будет потеряна. Продолжить?",
   "Ошибка 01: не квадратная карта.",
   "Изображение в буфере обмена не является блоком карты: на нём изображение не в формате PNG",
   "Изображение в буфере обмена не является блоком карты: The file being readed is not",
   "Изображение в буфере обмена не является блоком карты: нужен PNG RGBA, 8 бит, от 1x1 до 256x256, а это 300x2",
   "Не найдена домашняя папка: настройки не сохраняются."},
  {TProgramLanguage::English,
   {"File", "Point size", "Help"},
   {"New", "Make land…", "Erosion…", "Open…", "Save…", "Call the Wizard at the next start", "Exit"},
   {"About", "ReadMe file", "Keys"},
   {"empty", "water", "land", "mountains"},
   "[New file]", "Map", "Map size :", "Depth", "Save the file?", "Part of the map will be lost. Continue?",
   "Error 01: the map is not square.",
   "The image on the clipboard is no block of a map: it is not a PNG image",
   "The image on the clipboard is no block of a map: The file being readed is not",
   "The image on the clipboard is no block of a map: it must be an 8-bit RGBA PNG of 1x1 to 256x256, and this one is "
   "300x2",
   "No home folder was found: the settings are not kept."},
};

void PrintTo(const TShownTexts& texts, std::ostream* os)
{
  *os << (texts.Language == TProgramLanguage::English ? "English" : "Russian");
}

class LanguageTest : public testing::TestWithParam<TShownTexts> {
protected:
  void SetUp() override
  {
    UseProgramLanguage(GetParam().Language);
    W = std::make_unique<TWindows>();
  }
  void TearDown() override
  {
    W.reset();
    UseProgramLanguage(TProgramLanguage::Russian);
  }
  std::unique_ptr<TWindows> W;
};

QStringList ItemTexts(const QList<QAction*>& actions)
{
  QStringList texts;
  for (const QAction* action : actions)
    if (!action->isSeparator())
      texts << action->text();
  return texts;
}

template <std::size_t N>
QStringList Strings(const char* const (&texts)[N])
{
  QStringList list;
  for (const char* text : texts)
    list << QString::fromUtf8(text);
  return list;
}

TEST_P(LanguageTest, TheWindowsSpeakTheLanguage)
{
  const TShownTexts& expected = GetParam();
  TForm1& f = *W->Form1;
  EXPECT_EQ(ItemTexts(f.menuBar()->actions()).mid(0, 2), Strings(expected.Menus).mid(0, 2));
  // Help stays last whatever menus come between.
  QList<QAction*> menus = f.menuBar()->actions();
  if (f.SecondMenuBar)
    menus += f.SecondMenuBar->actions();
  EXPECT_EQ(ItemTexts(menus).last(), QString::fromUtf8(expected.Menus[2]));
  EXPECT_EQ(ItemTexts(f.N1->actions()), Strings(expected.FileItems));
  EXPECT_EQ(ItemTexts(f.N9->actions()), Strings(expected.HelpItems));
  const QToolButton* tools[] = {f.ToolButtonNt, f.ToolButtonWt, f.ToolButtonld, f.ToolButtonMn};
  for (int i = 0; i < ToolImageCount; ++i)
    EXPECT_EQ(tools[i]->accessibleName(), QString::fromUtf8(expected.Tools[i]));
  EXPECT_EQ(MapCaption({}), QString::fromUtf8(expected.NewFile));
  EXPECT_EQ(W->FormMap->windowTitle(), QString::fromUtf8(expected.Map));
  EXPECT_EQ(W->FormMap->Label1->text(), QString::fromUtf8(expected.MapSize));
  EXPECT_EQ(LevelWord(stWt), QString::fromUtf8(expected.Depth));
}

TEST_P(LanguageTest, TheQuestionsSpeakTheLanguage)
{
  const TShownTexts& expected = GetParam();
  W->NewMap(1);
  W->FormEdit->PaintAt({}, 8 * 3 + 2, 8 * 4 + 2);
  W->Form1->N2->trigger();
  W->FormEdit->ResizeMap(0);
  EXPECT_EQ(W->Dialogs.Questions,
            (QStringList{QString::fromUtf8(expected.SavePrompt), QString::fromUtf8(expected.ShrinkQuestion)}));
}

TEST_P(LanguageTest, TheFileMessagesSpeakTheLanguage)
{
  const TShownTexts& expected = GetParam();
  W->NewMap(0);
  const QString wide = W->PathOf(QStringLiteral("wide.png"));
  WriteMapPng(wide, 128, 64, [](int, int) { return TCellFixture{RGBColor(0, 0, 200), 5}; });
  W->Dialogs.OpenAnswers = {wide};
  W->Form1->N3->trigger();
  auto paste = [&](QMimeData* data) {
    QGuiApplication::clipboard()->setMimeData(data);
    RunGuarded(W->Dialogs, W->FormEdit.get(), [&] { W->FormEdit->PasteBlock(); });
  };
  auto* picture = new QMimeData;
  picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
  paste(picture);
  for (const QByteArray& png : {QByteArray("GIF89a"), QByteArray::fromStdString(SolidRgbaPng(300, 2))}) {
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), png);
    paste(data);
  }
  ASSERT_EQ(W->Dialogs.Errors.size(), 4);
  EXPECT_EQ(W->Dialogs.Errors[0], QString::fromUtf8(expected.NotSquare));
  EXPECT_EQ(W->Dialogs.Errors[1], QString::fromUtf8(expected.NotPng));
  // The decoder's own words stay as they are inside the sentence.
  EXPECT_TRUE(W->Dialogs.Errors[2].startsWith(QString::fromUtf8(expected.Damaged))) << W->Dialogs.Errors[2].toStdString();
  EXPECT_EQ(W->Dialogs.Errors[3], QString::fromUtf8(expected.TooLarge));
  EXPECT_EQ(ShownMessage(NoHomeMessage(true, false).c_str()), QString::fromUtf8(expected.NoHome));
}

// Every text a window holds: its title, its controls' captions, names and list entries, its menus
// and their items. The rows of the keys window are left out: in English they are the README's
// table, which names the Russian menus as they are.
QStringList WindowTexts(QWidget* window)
{
  QStringList texts{window->windowTitle()};
  for (QWidget* w : window->findChildren<QWidget*>()) {
    texts << w->windowTitle() << w->accessibleName() << w->toolTip();
    if (const auto* label = qobject_cast<const QLabel*>(w))
      texts << label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
      texts << button->text();
    else if (const auto* combo = qobject_cast<const QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    else if (const auto* menu = qobject_cast<const QMenu*>(w))
      texts << menu->title();
    else if (const auto* table = qobject_cast<const QTableWidget*>(w))
      for (int i = 0; i < table->columnCount(); ++i)
        texts << table->horizontalHeaderItem(i)->text();
  }
  for (const QAction* action : window->findChildren<QAction*>())
    texts << action->text();
  return texts;
}

bool HasCyrillic(const QString& text)
{
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

QStringList RussianTexts(const QStringList& texts)
{
  QStringList russian;
  for (const QString& text : texts)
    if (HasCyrillic(text))
      russian << text;
  russian.removeDuplicates();
  return russian;
}

// Whatever window, page or state shows a text, none is left in Russian under English: a text not
// marked for translation, or one translated in a context the code does not ask in, stays Russian.
TEST(EnglishProgram, LeavesNoRussianText)
{
  UseProgramLanguage(TProgramLanguage::English);
  {
    TWindows w;
    w.MakeDialogs();
    TForm1& f = *w.Form1;
    QStringList texts;
    auto collect = [&] {
      for (QWidget* window : std::initializer_list<QWidget*>{&f, w.FormMap.get(), w.FormEdit.get(), w.AboutBox.get(),
                                                             w.WizardDlg1.get(), w.WizardDlg2.get(),
                                                             w.FormTerrain3D.get()})
        texts << WindowTexts(window);
    };
    for (QToolButton* type : {f.ToolButtonWt, f.ToolButtonld, f.ToolButtonNt}) {
      type->click();
      collect();
    }
    w.NewMap(0);
    collect();
    TWizardDlg2& pages = *w.WizardDlg2;
    for (const auto& page : std::initializer_list<std::function<void()>>{
           [&] { pages.SetTypePage(); }, [&] { pages.SetLevelPage(); }, [&] { pages.SetMapSizePage(); },
           [&] { pages.SetPointSizePage(); }, [&] { pages.SetClosingPage(); }}) {
      page();
      collect();
    }
    f.N14->trigger();
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && qobject_cast<QDialog*>(window))
        texts << WindowTexts(window);
    TLandDialog land(&f);
    TErosionDialog erosion(&f);
    texts << WindowTexts(&land) << WindowTexts(&erosion);
    for (TPencilMode mode : {TPencilMode::Smooth, TPencilMode::Raise, TPencilMode::Lower, TPencilMode::Level,
                             TPencilMode::Select, TPencilMode::Erode})
      texts << PencilModeWord(mode);
    texts << LevelWord(stWt) << LevelWord(stMn) << MapCaption({});
    // The offscreen platform has no OpenGL: the 3D view says why, with the reason translated too.
    QTest::keyClick(&f, Qt::Key_F3);
    ASSERT_EQ(w.Dialogs.Errors.size(), 1);
    texts << w.Dialogs.Errors;
    EXPECT_EQ(RussianTexts(texts), QStringList());
  }
  UseProgramLanguage(TProgramLanguage::Russian);
}

// The README's keys table, its column names first, each cell trimmed and without the backticks
// that mark keys. A line that is no row of three cells comes whole, as a row of one.
QList<QStringList> ReadmeKeysTable()
{
  QFile readme(QStringLiteral(VELTRANA_SOURCE_DIR "/README.md"));
  if (!readme.open(QIODevice::ReadOnly))
    return {};
  const QString text = QString::fromUtf8(readme.readAll());
  const QString heading = QStringLiteral("## Keys and mouse\n\n");
  const qsizetype start = text.indexOf(heading);
  if (start < 0)
    return {};
  const qsizetype from = start + heading.size();
  const QStringList lines = text.mid(from, text.indexOf(QStringLiteral("\n\n"), from) - from).split(QLatin1Char('\n'));
  QList<QStringList> rows;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // The rule under the column names.
    if (i == 1 && lines[i] == QStringLiteral("|---|---|---|"))
      continue;
    QStringList cells = lines[i].split(QLatin1Char('|'));
    if (cells.size() != 5 || !cells.front().isEmpty() || !cells.back().isEmpty()) {
      rows.append({lines[i]});
      continue;
    }
    cells = cells.mid(1, 3);
    for (QString& cell : cells)
      cell = cell.remove(QLatin1Char('`')).trimmed();
    rows.append(cells);
  }
  return rows;
}

// The keys window's column names and rows, as it shows them in the language in use.
QList<QStringList> KeysWindowRows()
{
  TKeysBox box;
  const QTableWidget& table = *box.Table;
  QList<QStringList> rows(1);
  for (int c = 0; c < table.columnCount(); ++c)
    rows[0] << table.horizontalHeaderItem(c)->text();
  for (int r = 0; r < table.rowCount(); ++r) {
    rows.append(QStringList());
    for (int c = 0; c < table.columnCount(); ++c)
      rows.back() << table.item(r, c)->text();
  }
  return rows;
}

// In English the keys window is the README's table row for row. In Russian it has the same rows
// with the same command keys, and every text Russian: key names aside, no English word is left.
TEST(KeysWindow, EnglishIsTheReadmesTableAndRussianItsTranslation)
{
  UseProgramLanguage(TProgramLanguage::English);
  const QList<QStringList> english = KeysWindowRows();
  UseProgramLanguage(TProgramLanguage::Russian);
  const QList<QStringList> russian = KeysWindowRows();

  const QList<QStringList> readme = ReadmeKeysTable();
  ASSERT_GT(readme.size(), 1);
  ASSERT_EQ(english.size(), readme.size());
  for (qsizetype r = 0; r < readme.size(); ++r)
    EXPECT_EQ(english[r].join(QStringLiteral(" | ")).toStdString(), readme[r].join(QStringLiteral(" | ")).toStdString());

  // A Latin word of two letters or more that starts small: key names and PNG start capital.
  const QRegularExpression englishWord(QStringLiteral("(?<![A-Za-z])[a-z][A-Za-z]+"));
  const auto rows = KeysRows();
  ASSERT_EQ(russian.size(), qsizetype(rows.size()) + 1);
  ASSERT_EQ(english.size(), russian.size());
  for (qsizetype r = 0; r < russian.size(); ++r) {
    SCOPED_TRACE(russian[r].join(QStringLiteral(" | ")).toStdString());
    for (const QString& cell : russian[r])
      EXPECT_FALSE(englishWord.match(cell).hasMatch()) << englishWord.match(cell).captured().toStdString();
    EXPECT_TRUE(HasCyrillic(russian[r][0]));
    EXPECT_TRUE(HasCyrillic(russian[r][2]));
    if (r == 0)
      continue;
    const TKeysRow& row = rows[std::size_t(r - 1)];
    if (row.CommandRow)
      EXPECT_EQ(russian[r][1], english[r][1]);
    else
      EXPECT_TRUE(russian[r][1] == english[r][1] || HasCyrillic(russian[r][1]));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest, testing::ValuesIn(Texts),
                         [](const testing::TestParamInfo<TShownTexts>& info) {
                           return info.param.Language == TProgramLanguage::English ? "English" : "Russian";
                         });

} // namespace
