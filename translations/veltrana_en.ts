<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Commands</name>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Карта</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Зеркало</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>Инструмент</source>
        <translation>Tool</translation>
    </message>
    <message>
        <source>Справки</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Новый</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Создать рельеф…</source>
        <translation>Make land…</translation>
    </message>
    <message>
        <source>Эрозия…</source>
        <translation>Erosion…</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Вызвать Мага при следующем запуске</source>
        <translation>Call the Wizard at the next start</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Вернуть</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Вырезать</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Выделить</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Отразить слева направо</source>
        <translation>Flip left to right</translation>
    </message>
    <message>
        <source>Отразить сверху вниз</source>
        <translation>Flip top to bottom</translation>
    </message>
    <message>
        <source>Повернуть по часовой</source>
        <translation>Turn clockwise</translation>
    </message>
    <message>
        <source>Повернуть против часовой</source>
        <translation>Turn anticlockwise</translation>
    </message>
    <message>
        <source>Сдвинуть влево</source>
        <translation>Shift left</translation>
    </message>
    <message>
        <source>Сдвинуть вправо</source>
        <translation>Shift right</translation>
    </message>
    <message>
        <source>Сдвинуть вверх</source>
        <translation>Shift up</translation>
    </message>
    <message>
        <source>Сдвинуть вниз</source>
        <translation>Shift down</translation>
    </message>
    <message>
        <source>Размер 64×64</source>
        <translation>Size 64×64</translation>
    </message>
    <message>
        <source>128×128</source>
        <translation>128×128</translation>
    </message>
    <message>
        <source>256×256</source>
        <translation>256×256</translation>
    </message>
    <message>
        <source>Крупнее</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Обычный масштаб</source>
        <translation>Normal size</translation>
    </message>
    <message>
        <source>Тени рельефа</source>
        <translation>Relief shading</translation>
    </message>
    <message>
        <source>3D-вид</source>
        <translation>3D view</translation>
    </message>
    <message>
        <source>Выключено</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Слева направо</source>
        <translation>Left to right</translation>
    </message>
    <message>
        <source>Сверху вниз</source>
        <translation>Top to bottom</translation>
    </message>
    <message>
        <source>С четырёх сторон</source>
        <translation>Four ways</translation>
    </message>
    <message>
        <source>Карандаш</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>Сгладить</source>
        <translation>Smooth</translation>
    </message>
    <message>
        <source>Выше</source>
        <translation>Raise</translation>
    </message>
    <message>
        <source>Ниже</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Эрозия</source>
        <translation>Erosion</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Файл ReadMe</source>
        <translation>ReadMe file</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
</context>
<context>
    <name>LevelWords</name>
    <message>
        <source>Глубина</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Высота</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>сглаж.</source>
        <translation>smooth</translation>
    </message>
    <message>
        <source>выше</source>
        <translation>raise</translation>
    </message>
    <message>
        <source>ниже</source>
        <translation>lower</translation>
    </message>
    <message>
        <source>уровень</source>
        <translation>level</translation>
    </message>
    <message>
        <source>выдел.</source>
        <translation>select</translation>
    </message>
    <message>
        <source>эрозия</source>
        <translation>erosion</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Изображение в буфере обмена не является блоком карты: %1</source>
        <translation>The image on the clipboard is no block of a map: %1</translation>
    </message>
    <message>
        <source>Изображение в буфере обмена не является блоком карты: нужен PNG RGBA, 8 бит, от 1x1 до 256x256, а это %1x%2</source>
        <translation>The image on the clipboard is no block of a map: it must be an 8-bit RGBA PNG of 1x1 to 256x256, and this one is %1x%2</translation>
    </message>
    <message>
        <source>Ошибка 01: не квадратная карта.</source>
        <translation>Error 01: the map is not square.</translation>
    </message>
    <message>
        <source>Ошибка 02: не правильный размер карты.</source>
        <translation>Error 02: wrong map size.</translation>
    </message>
    <message>
        <source>Не найдена домашняя папка: настройки и копии для восстановления не сохраняются.</source>
        <translation>No home folder was found: the settings and the recovery copies are not kept.</translation>
    </message>
    <message>
        <source>Не найдена домашняя папка: настройки не сохраняются.</source>
        <translation>No home folder was found: the settings are not kept.</translation>
    </message>
    <message>
        <source>Не найдена домашняя папка: копии для восстановления не сохраняются.</source>
        <translation>No home folder was found: the recovery copies are not kept.</translation>
    </message>
    <message>
        <source>Изображение в буфере обмена не является блоком карты: на нём изображение не в формате PNG</source>
        <translation>The image on the clipboard is no block of a map: it is not a PNG image</translation>
    </message>
</context>
<context>
    <name>OpenGLCheck</name>
    <message>
        <source>контекст OpenGL не создаётся на платформе «%1»</source>
        <translation>no OpenGL context can be made on the platform “%1”</translation>
    </message>
    <message>
        <source>контекст OpenGL не делается текущим на платформе «%1»</source>
        <translation>the OpenGL context cannot be made current on the platform “%1”</translation>
    </message>
    <message>
        <source>нужен OpenGL %1.0, драйвер даёт %2.%3</source>
        <translation>OpenGL %1.0 is needed, the driver gives %2.%3</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>вода</source>
        <translation>water</translation>
    </message>
    <message>
        <source>суша</source>
        <translation>land</translation>
    </message>
    <message>
        <source>горы</source>
        <translation>mountains</translation>
    </message>
</context>
<context>
    <name>TErosionDialog</name>
    <message>
        <source>Эрозия</source>
        <translation>Erosion</translation>
    </message>
    <message>
        <source>Капель</source>
        <translation>Droplets</translation>
    </message>
    <message>
        <source>Сила</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>Осыпание, проходов</source>
        <translation>Slope passes</translation>
    </message>
    <message>
        <source>Зерно</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>1х1</source>
        <translation>1x1</translation>
    </message>
    <message>
        <source>3х3</source>
        <translation>3x3</translation>
    </message>
    <message>
        <source>5х5</source>
        <translation>5x5</translation>
    </message>
    <message>
        <source>7х7</source>
        <translation>7x7</translation>
    </message>
    <message>
        <source>9х9</source>
        <translation>9x9</translation>
    </message>
    <message>
        <source>[Новый файл]</source>
        <translation>[New file]</translation>
    </message>
    <message>
        <source>Сохранить файл?</source>
        <translation>Save the file?</translation>
    </message>
    <message>
        <source>Графический формат PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Графический формат PNG  (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Маг</source>
        <translation>Wizard</translation>
    </message>
    <message>
        <source>Размер точки</source>
        <translation>Point size</translation>
    </message>
    <message>
        <source>Установите тип поверхности для заполнения новой карты.</source>
        <translation>Set the surface type to fill the new map with.</translation>
    </message>
    <message>
        <source>Установите тип поверхности для карандаша.</source>
        <translation>Set the surface type for the pencil.</translation>
    </message>
    <message>
        <source>Эрозия…</source>
        <translation>Erosion…</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Эрозия</source>
        <translation>Erosion</translation>
    </message>
</context>
<context>
    <name>TFormEdit</name>
    <message>
        <source>Редактор</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Часть карты будет потеряна. Продолжить?</source>
        <translation>Part of the map will be lost. Continue?</translation>
    </message>
</context>
<context>
    <name>TFormMap</name>
    <message>
        <source>Карта</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Размер карты :</source>
        <translation>Map size :</translation>
    </message>
    <message>
        <source>Крутизна</source>
        <translation>Slope</translation>
    </message>
</context>
<context>
    <name>TFormTerrain3D</name>
    <message>
        <source>3D-вид недоступен: %1</source>
        <translation>The 3D view is unavailable: %1</translation>
    </message>
    <message>
        <source>Графический формат PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Рельеф 3D</source>
        <translation>3D relief</translation>
    </message>
    <message>
        <source>контекст OpenGL для окна не создан</source>
        <translation>no OpenGL context was made for the window</translation>
    </message>
</context>
<context>
    <name>TKeysBox</name>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>где</source>
        <translation>where</translation>
    </message>
    <message>
        <source>клавиша или кнопка</source>
        <translation>key or button</translation>
    </message>
    <message>
        <source>что делает</source>
        <translation>what it does</translation>
    </message>
</context>
<context>
    <name>TLandDialog</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Создать рельеф</source>
        <translation>Make land</translation>
    </message>
    <message>
        <source>Размер карты</source>
        <translation>Map size</translation>
    </message>
    <message>
        <source>Случайно</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Зерно</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>Размер холмов, клеток</source>
        <translation>Hill size, cells</translation>
    </message>
    <message>
        <source>Шероховатость</source>
        <translation>Roughness</translation>
    </message>
    <message>
        <source>Вода, %</source>
        <translation>Water, %</translation>
    </message>
    <message>
        <source>Горы, %</source>
        <translation>Mountains, %</translation>
    </message>
    <message>
        <source>Остров</source>
        <translation>Island</translation>
    </message>
    <message>
        <source>Эрозия, капель</source>
        <translation>Erosion, droplets</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>Create</translation>
    </message>
</context>
<context>
    <name>TRecoveryWatch</name>
    <message>
        <source>Найдена несохранённая карта &quot;%1&quot; (%2x%2, %3). Восстановить её?</source>
        <translation>An unsaved map &quot;%1&quot; (%2x%2, %3) was found. Restore it?</translation>
    </message>
</context>
<context>
    <name>TTerrainView</name>
    <message>
        <source>шейдеры не собраны</source>
        <translation>the shaders were not built</translation>
    </message>
</context>
<context>
    <name>TWizardDlg1</name>
    <message>
        <source>Маг</source>
        <translation>Wizard</translation>
    </message>
    <message>
        <source>Маг поможет начать работу с нуля.</source>
        <translation>The Wizard helps you start afresh.</translation>
    </message>
    <message>
        <source>не показывать больше это окно</source>
        <translation>do not show this window again</translation>
    </message>
    <message>
        <source>Отказаться</source>
        <translation>Decline</translation>
    </message>
</context>
<context>
    <name>TWizardDlg2</name>
    <message>
        <source>Установите уровень поверхности.</source>
        <translation>Set the surface level.</translation>
    </message>
    <message>
        <source>Установите размер карты.</source>
        <translation>Set the map size.</translation>
    </message>
    <message>
        <source>Установите размер точки карандаша-ластика.</source>
        <translation>Set the point size of the pencil and the eraser.</translation>
    </message>
    <message>
        <source>Все необходимые установки сделаны.<byte value="xd"/>
Рисуйте карту в окне [Новый файл] нажав левую кнопку мыши(ЛК), для ластика нажмите и удерживайте клавишу Ctrl и ЛК.</source>
        <translation>All the settings needed are made.<byte value="xd"/>
Draw the map in the [New file] window with the left mouse button (LB) held; for the eraser hold the Ctrl key and LB.</translation>
    </message>
    <message>
        <source>Маг</source>
        <translation>Wizard</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
</context>
</TS>
