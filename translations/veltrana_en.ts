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
    <name>KeysTable</name>
    <message>
        <source>любое окно</source>
        <translation>any window</translation>
    </message>
    <message>
        <source>сетка редактора</source>
        <translation>editor grid</translation>
    </message>
    <message>
        <source>окно «Карта»</source>
        <translation>overview</translation>
    </message>
    <message>
        <source>легенда</source>
        <translation>legend</translation>
    </message>
    <message>
        <source>3D-вид</source>
        <translation>3D view</translation>
    </message>
    <message>
        <source>панель инструментов</source>
        <translation>tool window</translation>
    </message>
    <message>
        <source>левая кнопка или перетаскивание с ней</source>
        <translation>left button, or a drag with it held</translation>
    </message>
    <message>
        <source>рисует квадрат карандаша выбранным цветом и уровнем, без пропусков даже при быстром движении</source>
        <translation>paints the pencil&apos;s square in the chosen colour and level, without gaps along a fast drag</translation>
    </message>
    <message>
        <source>Ctrl + левая кнопка или перетаскивание</source>
        <translation>Ctrl + left button or drag</translation>
    </message>
    <message>
        <source>стирает: белый цвет, уровень 0; Ctrl, нажатый или отпущенный во время перетаскивания, действует со следующего движения</source>
        <translation>erases: white, level 0; Ctrl pressed or released in a drag counts from the next move</translation>
    </message>
    <message>
        <source>Shift + левая кнопка</source>
        <translation>Shift + left button</translation>
    </message>
    <message>
        <source>заливает область клетки (связанные с ней сторонами клетки того же цвета и уровня) цветом и уровнем карандаша; движение с нажатой кнопкой ничего не рисует</source>
        <translation>fills the cell&apos;s region (the cells joined to it by their sides that have its colour and level) with the pencil&apos;s colour and level; moving with the button held paints nothing</translation>
    </message>
    <message>
        <source>Ctrl + Shift + левая кнопка</source>
        <translation>Ctrl + Shift + left button</translation>
    </message>
    <message>
        <source>заливает область белым цветом ластика с уровнем 0</source>
        <translation>fills the region with the eraser&apos;s white and level 0</translation>
    </message>
    <message>
        <source>правая кнопка</source>
        <translation>right button</translation>
    </message>
    <message>
        <source>переносит тип и уровень клетки на панель инструментов</source>
        <translation>takes the cell&apos;s type and level into the tool window</translation>
    </message>
    <message>
        <source>движение указателя</source>
        <translation>pointer moves</translation>
    </message>
    <message>
        <source>строка состояния окна «Карта»: уровень под указателем, крутизна относительно предыдущей клетки, глубина или высота</source>
        <translation>the overview&apos;s status bar: level under the pointer, slope to the cell last hovered, depth or height</translation>
    </message>
    <message>
        <source>Ctrl + колесо</source>
        <translation>Ctrl + wheel</translation>
    </message>
    <message>
        <source>увеличивает или уменьшает масштаб: 2, 4, 8, 16 и 32 точки на клетку, клетка под указателем остаётся под ним; при каждом запуске 8</source>
        <translation>zooms in or out through 2, 4, 8, 16 and 32 pixels per cell, the cell under the pointer staying under it; 8 at every start</translation>
    </message>
    <message>
        <source>перетаскивание левой кнопкой при нажатом пробеле или перетаскивание средней кнопкой</source>
        <translation>Space held with a left drag, or a middle drag</translation>
    </message>
    <message>
        <source>сдвигает вид (указатель — раскрытая ладонь, при перетаскивании — сжатая); ничего не рисуется, а нажатие средней кнопки всё так же завершает штрих</source>
        <translation>pans the view (an open hand, a closed one while dragging); nothing is painted, and a middle press still ends a stroke</translation>
    </message>
    <message>
        <source>указатель над сеткой</source>
        <translation>pointer over the grid</translation>
    </message>
    <message>
        <source>обводит квадрат, который поставит карандаш; с Shift — клетку, от которой пойдёт заливка; с Ctrl — пунктирный контур ластика</source>
        <translation>outlines the square the pencil would stamp; with Shift the cell the fill starts from; with Ctrl the eraser&apos;s dashed outline</translation>
    </message>
    <message>
        <source>любая кнопка, отпущенная над картой</source>
        <translation>any button released on the map</translation>
    </message>
    <message>
        <source>прокручивает редактор к этой клетке</source>
        <translation>scrolls the editor to that cell</translation>
    </message>
    <message>
        <source>указатель над картой</source>
        <translation>pointer over the map</translation>
    </message>
    <message>
        <source>рамка показывает часть карты, видимую в редакторе</source>
        <translation>a frame shows the part of the map the editor shows</translation>
    </message>
    <message>
        <source>перетаскивание левой кнопкой по карте</source>
        <translation>left drag on the map</translation>
    </message>
    <message>
        <source>прокручивает редактор вслед за указателем</source>
        <translation>scrolls the editor as the pointer goes</translation>
    </message>
    <message>
        <source>любая кнопка</source>
        <translation>any button</translation>
    </message>
    <message>
        <source>выбирает тип и уровень по нажатой строке</source>
        <translation>takes a type and level by the row pressed</translation>
    </message>
    <message>
        <source>отменяет последний штрих или заливку</source>
        <translation>takes the last stroke or fill back</translation>
    </message>
    <message>
        <source>возвращает отменённое</source>
        <translation>makes it again</translation>
    </message>
    <message>
        <source>уменьшает или увеличивает размер карандаша по ряду 1, 3, 5, 7, 9 и 21, как меню «Размер точки»</source>
        <translation>pencil size down or up through 1, 3, 5, 7, 9 and 21, as the &quot;Размер точки&quot; menu</translation>
    </message>
    <message>
        <source>уровень выше или ниже на 1 (кроме типа «пусто»; `+` и `-` цифрового блока тоже); с Shift — на 10</source>
        <translation>level up or down by 1 (not for the empty type; the keypad&apos;s `+` and `-` too); with Shift by 10</translation>
    </message>
    <message>
        <source>«Создать рельеф…»: суша из шума по зерну (размер, зерно или «Случайно», размер холмов, шероховатость, доли воды и гор, остров, эрозия) с затенённым образцом; «Создать» заменяет клетки карты одним шагом, а если карты нет, создаёт карту выбранного размера</source>
        <translation>&quot;Создать рельеф…&quot;: land from seeded noise (size, seed or &quot;Случайно&quot;, hill size, roughness, water and mountain shares, island, erosion) with a shaded preview; &quot;Создать&quot; replaces the map&apos;s cells as one step, or makes a map of the chosen size when there is none</translation>
    </message>
    <message>
        <source>«Эрозия…»: капли воды и осыпание склонов размывают выделение или всю карту одним шагом; долгий расчёт показывает ход и его можно отменить, и тогда карта остаётся как была</source>
        <translation>&quot;Эрозия…&quot;: droplets of water and sliding slopes wear the selection, or the whole map, as one step; a long run shows its progress and can be cancelled, leaving the map as it was</translation>
    </message>
    <message>
        <source>сглаживание: каждая клетка получает средний уровень окружающих клеток своего типа (3 × 3, с округлением, половины вверх)</source>
        <translation>smooth: each cell takes the mean level of the cells of its own type around it (3 × 3, rounded, halves up)</translation>
    </message>
    <message>
        <source>выше, ниже: каждая клетка на шаг выше или ниже (у суши и гор уровень ± 1, у воды ∓ 1), в пределах 0..255</source>
        <translation>raise, lower: each cell one step higher or lower (land and mountains level ± 1, water level ∓ 1), within 0..255</translation>
    </message>
    <message>
        <source>уровень: каждая клетка получает выбранный уровень, сохраняя свой тип</source>
        <translation>level: each cell takes the chosen level, keeping its type</translation>
    </message>
    <message>
        <source>эрозия: каждый штамп роняет в квадрат капли воды, тем больше, чем больше квадрат; они промывают русла и откладывают породу там, где замедляются; пустые и стёртые клетки служат стенами; панель 4 показывает «эрозия»</source>
        <translation>erosion: each stamp lets droplets of water fall in the square, more for a larger square, which wear channels and lay material down where they slow; empty and erased cells are walls; panel 4 shows &quot;эрозия&quot;</translation>
    </message>
    <message>
        <source>выделение: перетаскивание левой кнопкой выделяет прямоугольник клеток, обведённый двухцветной рамкой поверх сетки (не в самой карте); щелчок вне его или Esc снимает выделение; `P` возвращает карандаш; панель 4 показывает «выдел.»</source>
        <translation>select: a left-button drag selects a rectangle of cells, outlined in two tones over the grid (never in the map); a click outside it or Esc drops it; `P` goes back to the pencil; panel 4 shows &quot;выдел.&quot;</translation>
    </message>
    <message>
        <source>стирает выделение: белый цвет, уровень 0, одним шагом</source>
        <translation>erases the selection: white, level 0, one step</translation>
    </message>
    <message>
        <source>вырезает выделение (копирует и стирает одним шагом) или копирует его; блок попадает и в системный буфер обмена как PNG в кодировке файла карты (RGBA, альфа = 255 − уровень)</source>
        <translation>cuts the selection (copy and erase, one step), or copies it; the block also goes to the system clipboard as a PNG in the map file&apos;s encoding (RGBA, alpha = 255 − level)</translation>
    </message>
    <message>
        <source>скопированный блок или PNG-блок из другой программы повисает на указателе полупрозрачным образцом; любое другое изображение отклоняется с сообщением</source>
        <translation>the copied block, or a PNG block from another program, floats on the pointer as a translucent preview; any other image is refused with a message</translation>
    </message>
    <message>
        <source>пока блок на указателе: отражает его слева направо или сверху вниз, поворачивает на 90° по часовой стрелке или обратно</source>
        <translation>with a block floating: flips it left–right or top–bottom, turns it 90° clockwise or back</translation>
    </message>
    <message>
        <source>левая кнопка, пока блок на указателе</source>
        <translation>left button with a block floating</translation>
    </message>
    <message>
        <source>кладёт блок серединой на клетку одним шагом; клетки за краем карты отбрасываются</source>
        <translation>places it, its middle at the cell, as one step; cells outside the map are left out</translation>
    </message>
    <message>
        <source>убирает блок с указателя, а если его нет, снимает выделение</source>
        <translation>drops the floating block, or else the selection</translation>
    </message>
    <message>
        <source>отражает всю карту слева направо или сверху вниз одним шагом</source>
        <translation>flips the whole map left–right or top–bottom, one step</translation>
    </message>
    <message>
        <source>поворачивает всю карту на 90° по часовой стрелке или против неё одним шагом</source>
        <translation>turns the whole map 90° clockwise or counter-clockwise, one step</translation>
    </message>
    <message>
        <source>сдвигает всю карту на клетку в эту сторону, с переносом через край, одним шагом; если держать клавишу, сдвиг повторяется. Окружения вроде Openbox, Xfce и GNOME занимают Ctrl+Alt+стрелки под переключение рабочих столов: там до программы доходят Ctrl+Shift+стрелки</source>
        <translation>shifts the whole map one cell that way with wrap-around, one step; held, it repeats. Desktops such as openbox, Xfce and GNOME keep Ctrl+Alt+arrows for their workspaces: Ctrl+Shift+arrows reach the program there</translation>
    </message>
    <message>
        <source>меняет размер карты на 64, 128 или 256: при увеличении карта остаётся в левом верхнем углу, а новые клетки получают выбранный цвет и уровень, при уменьшении карта обрезается после вопроса «Часть карты будет потеряна. Продолжить?»; список размеров, сетка и окно «Карта» следуют за ней, а Ctrl+Z возвращает карту вместе с её размером</source>
        <translation>resizes the map to 64, 128 or 256: larger keeps the map at the top-left and gives the new cells the chosen colour and level, smaller crops after &quot;Часть карты будет потеряна. Продолжить?&quot;; the size list, the grid and the overview follow, and Ctrl+Z gives the map back with its size</translation>
    </message>
    <message>
        <source>увеличивает или уменьшает масштаб редактора относительно середины его вида (и Ctrl с `+` цифрового блока)</source>
        <translation>zooms the editor in or out about the centre of its view (Ctrl with the keypad&apos;s `+` too)</translation>
    </message>
    <message>
        <source>возвращает 8 точек на клетку</source>
        <translation>back to 8 pixels per cell</translation>
    </message>
    <message>
        <source>включает и выключает тени рельефа в редакторе и окне «Карта»: каждый цвет освещён по наклону вокруг клетки, свет с северо-запада; в файлах, пипетке и показаниях цвета остаются обычными</source>
        <translation>relief shading on or off in the editor and the overview: each colour lit by the slope around it, light from the north-west; files, the pick and the readouts keep the plain colours</translation>
    </message>
    <message>
        <source>перетаскивание левой кнопкой</source>
        <translation>left drag</translation>
    </message>
    <message>
        <source>вращает вид вокруг середины карты</source>
        <translation>orbits around the map&apos;s centre</translation>
    </message>
    <message>
        <source>перетаскивание правой или средней кнопкой</source>
        <translation>right or middle drag</translation>
    </message>
    <message>
        <source>сдвигает вид над местностью</source>
        <translation>moves the view across the ground</translation>
    </message>
    <message>
        <source>колесо</source>
        <translation>wheel</translation>
    </message>
    <message>
        <source>приближает или отдаляет вид</source>
        <translation>comes closer or goes back</translation>
    </message>
    <message>
        <source>Shift + колесо, PgUp, PgDn</source>
        <translation>Shift + wheel, PgUp, PgDn</translation>
    </message>
    <message>
        <source>увеличивает или уменьшает вертикальный масштаб на четверть</source>
        <translation>the vertical scale up or down by a quarter</translation>
    </message>
    <message>
        <source>возвращает камеру в начальное положение: взгляд с юго-запада, 35° вниз</source>
        <translation>the camera as it started: from the south-west, 35° down</translation>
    </message>
    <message>
        <source>сохраняет показанное изображение в файл PNG</source>
        <translation>saves the picture shown as a PNG file</translation>
    </message>
    <message>
        <source>команды выше, которые действуют на карту, вид и режим карандаша, каждая со своей клавишей рядом; пункт серый, пока не может действовать (нечего отменить или вернуть, нет выделения, нет карты), а «Тени рельефа», «3D-вид», зеркало и режим показывают своё состояние</source>
        <translation>the commands above that act on the map, the view and the pencil&apos;s mode, each with its key beside it; an item is greyed while it cannot act (nothing to undo or redo, no selection, no map), and Тени рельефа, 3D-вид, the mirror and the mode show their state</translation>
    </message>
    <message>
        <source>эта таблица в отдельном окне</source>
        <translation>this table in a window</translation>
    </message>
    <message>
        <source>типы «пусто», «вода», «суша» и «горы», как кнопки панели инструментов</source>
        <translation>empty, water, land, mountains, as the tool buttons</translation>
    </message>
    <message>
        <source>команды «Новый», «Загрузить», «Сохранить» и «Выход» с их вопросами</source>
        <translation>New, Load, Save, Exit, with their questions</translation>
    </message>
    <message>
        <source>карандаш: рисует выбранным типом и уровнем (с него начинается каждый запуск)</source>
        <translation>the pencil: paints the chosen type and level (the mode at every start)</translation>
    </message>
    <message>
        <source>зеркальное рисование: выключено → слева направо → сверху вниз → с четырёх сторон → выключено; каждый штамп, каждая заливка и каждый штамп режимов рельефа повторяются тем же шагом в отражённых клетках (столбец x ↔ N − 1 − x, строка y ↔ N − 1 − y, где N — сторона карты); каждую ось показывает линия через сетку</source>
        <translation>mirror painting: off → left–right → top–bottom → both → off; every stamp, fill and sculpt stamp is also made at the mirrored cells (column x ↔ side − 1 − x, row y ↔ side − 1 − y) in the same step; a line across the grid shows each axis</translation>
    </message>
    <message>
        <source>открывает окно «Рельеф 3D» или скрывает его</source>
        <translation>opens the 3D view &quot;Рельеф 3D&quot;, or hides it</translation>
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
