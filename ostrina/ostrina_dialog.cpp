/*
 * Connects the transformer fields to the window's controls and to the settings keys, and reacts to
 * the shape buttons and dimension edits. Those handlers refresh the bobbin sizes through
 * followBobbinSize. Calculate pulls the texts into fields_ and runs calculateTransformer. It keeps
 * the run and its shape for painting, then writes the changed texts back. Both save commands
 * recalculate first: the design file holds the inputs, and the comment file combines the inputs
 * with the comment the last run produced.
 */
#include "ostrina_dialog.h"

#include "core/numbers.h"
#include "core/text_file.h"
#include "core/utf.h"
#include "ostrina_drawing.h"
#include "ostrina_template.h"

using namespace ostrina;

namespace {

// Settings passed to the ProgramDialog base: the program name, the settings file name and the help
// window's caption and OK text.
suite::ProgramTraits ostrinaTraits() {
    suite::ProgramTraits t;
    t.program = "Ostrina";
    t.settingsFile = "Ostrina.ini";
    t.help.caption = "Помощь ";
    t.help.okText = "OK";
    return t;
}

// Labels and hints of the dimension fields: ring, then shapes 1 to 4.
struct ShapeTexts {
    const char* lst;
    const char* hst;
    const char* lok;
    const char* hok;
    // Label texts shown beside the two bobbin-size fields, naming the size that the bobbin size is
    // added to.
    const char* hkarPlus;
    const char* hkar1Plus;
    const char* lstHint;
    const char* hstHint;
    const char* lokHint;
};
// The ring has no fourth dimension, so its label is empty; showShapeStates also hides that field
// for the ring.
constexpr ShapeTexts kRingTexts{"D, мм", "d, мм", "H, мм", "", "(D-d)/2+", "H+",
                                "Внешний диаметр кольца", "Внутренний диаметр кольца", "Высота кольца"};
constexpr ShapeTexts kBobbinTexts{"Ls, мм", "Hs, мм", "Lok, мм", "Hok, мм", "Ls+", "Hs+",
                                  "Ширина стали", "Высота стали", "Ширина окна"};

// Indexed by the Shape value; every use clamps core to 0..4 before indexing.
const char* const kShapePrefix[5] = {"Т ", "ПЛ ", "ШЛ ", "Ш ", "Г "};
// Entry 0 is empty because commentFileText writes the ring's block separately, with its three
// diameters and height.
const char* const kCoreBlock[5] = {"", "Сердечник: стержневой ПЛ\r\n", "Сердечник: броневой ШЛ\r\n",
                                   "Сердечник: броневой Ш\r\n", "Сердечник: стержневой Г\r\n"};

const char* const kWireHint = "Диаметр провода по эмали";
const char* const kMassHint = "Масса провода";

// Inserts `text` after the first line feed that follows `title` in `comment`; false when the
// comment has no such section.
bool insertAfterTitle(std::string& comment, const std::string& title, const std::string& text) {
    // Only the first occurrence of the title counts. The text goes at the start of the line after
    // the title line, so a title ending in "\r\n" gets the block directly beneath it.
    const size_t at = comment.find(title);
    if (at == std::string::npos) return false;
    const size_t lf = comment.find('\n', at);
    if (lf == std::string::npos) return false;
    comment.insert(lf + 1, text);
    return true;
}

// Strand counts are doubles in TransformerRun and are written with no decimals.
std::string strandsText(double n) { return suite::formatFixed(n, 0); }

}  // namespace

COstrinaDlg::COstrinaDlg() : ProgramDialog(mainTemplate(), "COstrinaDlg", ostrinaTraits()) {
    // The radio group beginning at kShapeRing stores its selection as the Shape index, matching
    // the order of the shape buttons.
    bindRadio(kShapeRing, fields_.core);
    bindText(kLst, fields_.lst);
    bindText(kHst, fields_.hst);
    bindText(kLok, fields_.lok);
    bindText(kHok, fields_.hok);
    bindText(kHkar, fields_.hkar);
    bindText(kHkar1, fields_.hkar1);
    bindText(kLkar, fields_.lkar);
    bindCheck(kRazmery, fields_.razmery);
    bindText(kMegsl, fields_.megsl);
    bindText(kMegob, fields_.megob);
    bindText(kBm, fields_.Bm);
    bindText(kJ, fields_.j);
    bindText(kF, fields_.F);
    bindText(kU1nom, fields_.U1nom);
    bindText(kU1max, fields_.U1max);
    bindText(kD11, fields_.d11);
    bindCheck(kUseD, fields_.useD);
    for (int k = 0; k < kSecondaries; ++k) {
        bindText(kU2[k], fields_.U2[k]);
        bindText(kI2[k], fields_.I2[k]);
        bindCheck(kCentreTap[k], fields_.centreTap[k]);
        bindText(kD2[k], fields_.d2[k]);
        bindText(kN2[k], fields_.N2[k]);
        bindText(kWire2[k], fields_.wire2[k]);
        bindText(kR2[k], fields_.R2[k]);
        bindText(kLength2[k], fields_.length2[k]);
        bindText(kNoLoad[k], fields_.noLoad[k]);
        bindText(kLoaded[k], fields_.loaded[k]);
        bindText(kLayers2[k], fields_.layers2[k]);
    }
    // Member pointers bind the single-string result labels, so UpdateData(false) shows whatever
    // the run wrote into them.
    const std::pair<int, std::string TransformerFields::*> results[] = {
        {kPower, &TransformerFields::power},          {kSteelArea, &TransformerFields::steelArea},
        {kOverallPower, &TransformerFields::overallPower}, {kTurnsPerVolt, &TransformerFields::turnsPerVolt},
        {kEfficiency, &TransformerFields::efficiency}, {kFill, &TransformerFields::fill},
        {kN1, &TransformerFields::N1},                {kWire1, &TransformerFields::wire1},
        {kI1, &TransformerFields::I1},                {kR1, &TransformerFields::R1},
        {kDrop1, &TransformerFields::drop1},          {kLength1, &TransformerFields::length1},
        {kLayers1, &TransformerFields::layers1},      {kComment, &TransformerFields::comment},
    };
    for (const auto& [id, member] : results) bindText(id, fields_.*member);

    onClick(kLoad, [this] { loadInputs(); });
    onClick(kSave, [this] { saveDesign(); });
    onClick(kSaveComment, [this] { saveComment(); });
    for (int id : kShapeButtons) onClick(id, [this] { shapeChanged(); });
    onEditChange(kLst, [this] { dimensionTyped(0); });
    onEditChange(kHst, [this] { dimensionTyped(1); });
    onEditChange(kLok, [this] { dimensionTyped(2); });
    onEditChange(kHok, [this] { dimensionTyped(3); });
    // Typing any bobbin size ticks the razmery box. calculateTransformer computes bobbin sizes
    // only when that box is clear, so the typed value is kept.
    for (int id : {kLkar, kHkar1, kHkar}) onEditChange(id, [this] { bobbinTyped(); });
    // The bobbin length is never enabled for the ring, matching showShapeStates.
    onClick(kRazmery, [this] { enable(kLkar, fields_.core != kRing); });
}

// These names are the keys read from and written to the settings and design files. The centre-tap
// flags use "double2_k" and the desired diameters "d2k" without an underscore, so the files only
// match when the names stay exactly as written.
suite::KeyTable COstrinaDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    TransformerFields& f = fields_;
    suite::KeyTable keys = {
        integerKey("core", f.core), textKey("lst", f.lst),     textKey("hst", f.hst),     textKey("lok", f.lok),
        textKey("hok", f.hok),      textKey("hkar", f.hkar),   textKey("hkar1", f.hkar1), textKey("lkar", f.lkar),
        textKey("megsl", f.megsl),  textKey("megob", f.megob), integerKey("razmery", f.razmery),
        textKey("Bm", f.Bm),        textKey("F", f.F),         textKey("j", f.j),         textKey("U1nom", f.U1nom),
        textKey("U1max", f.U1max),
    };
    for (int k = 0; k < kSecondaries; ++k) keys.push_back(textKey("U2_" + std::to_string(k + 1), f.U2[k]));
    for (int k = 0; k < kSecondaries; ++k) keys.push_back(textKey("I2_" + std::to_string(k + 1), f.I2[k]));
    for (int k = 0; k < kSecondaries; ++k) keys.push_back(integerKey("double2_" + std::to_string(k + 1), f.centreTap[k]));
    keys.push_back(textKey("d11", f.d11));
    for (int k = 0; k < kSecondaries; ++k) keys.push_back(textKey("d2" + std::to_string(k + 1), f.d2[k]));
    keys.push_back(integerKey("use_d", f.useD));
    return keys;
}

// The wire and length hints set here are replaced after each calculation by the per-run tool tips
// in Calculate.
void COstrinaDlg::setUpHints() {
    setHint(kBm,
            "Для аудио применений рекомендуется амплитуда индукции 1,2 Тесла для ленточных сердечников и 1 Тесла для "
            "пластинчатых сердечников");
    setHint(kJ,
            "Плотность тока зависит от размеров сердечника.\nДля больших сердечников условия охлаждения обмоток хуже, "
            "поэтому плотность тока выбирается меньше, чем для сердечников малых размеров.\nДля аудио применений "
            "плотность тока также зависит от режима работы усилителя. Например, для усилителей класса А рекомендуется "
            "плотность тока 2,5 А/мм2, а для класса АВ можно плотность тока брать 3,5-4 А/мм2");
    setHint(kHok, "Высота окна");
    setHint(kHkar,
            "Ширина каркаса.\nДля кольца это ширина сердечника по изоляции.\nРазмеры каркаса нужны для расчета укладки "
            "провода и длины провода");
    setHint(kHkar1,
            "Высота каркаса.\nДля кольца это высота сердечника по изоляции.\nРазмеры каркаса нужны для расчета укладки "
            "провода и длины провода");
    setHint(kLkar,
            "Длина каркаса под намотку - это расстояние между щечками каркаса.\nРазмеры каркаса нужны для расчета "
            "укладки провода и длины провода");
    setHint(kD11, "Желаемый диаметр провода первичной обмотки");
    setHint(kLoad, "Загрузка сохраненных исходных данных из файла с расширеним .sav");
    setHint(kSave,
            "Сохранение исходных данных в файл с расширеним .sav во внутреннем формате данных для последующего "
            "использования.");
    setHint(kSaveComment, "Сохранение комментария в текстовом файле.");
    setHint(kRazmery,
            "Со снятой галочкой размеры каркаса вычисляются автоматически, добавлением к ширине и высоте стали толщины "
            "стенок (1 мм) каркаса или изоляции кольца.\nДля корректировки размеров установите галочку и ведите "
            "истинные размеры каркаса или изоляции кольца.");
    for (int id : kCentreTap)
        setHint(id,
                "Установка галочки означает, что эта обмотка имеет две секции, включенные со средней точкой.\nПри этом "
                "следует вводить напряжение и ток для одной секции. А программа сама рассчитает суммарную мощность и "
                "размещение обеих секций.\nДля полной идентичности секций секции следует наматывать одновременно.");
    setHint(kWire1, kWireHint);
    for (int id : kWire2) setHint(id, kWireHint);
    setHint(kLength1, kMassHint);
    for (int id : kLength2) setHint(id, kMassHint);
}

// For the ring the first three fields become D, d and H, the Hok field is hidden and the bobbin
// length is disabled. All other shapes share the Ls, Hs, Lok, Hok texts.
void COstrinaDlg::showShapeStates() {
    const bool ring = fields_.core == kRing;
    const ShapeTexts& t = ring ? kRingTexts : kBobbinTexts;
    setText(kLstLabel, t.lst);
    setText(kHstLabel, t.hst);
    setText(kLokLabel, t.lok);
    setText(kHokLabel, t.hok);
    setText(kHkarLabel, t.hkarPlus);
    setText(kHkar1Label, t.hkar1Plus);
    setHint(kLst, t.lstHint);
    setHint(kHst, t.hstHint);
    setHint(kLok, t.lokHint);
    show(kHok, !ring);
    enable(kLkar, !ring);
}

// UpdateData(true) must run first so the calculation sees the typed texts. The calculation
// rewrites texts in place, turning commas into points and filling bobbin sizes, so
// UpdateData(false) shows them. calcShape_ records the shape this run used, so the window diagram
// still matches the run after the shape buttons change without recalculating.
void COstrinaDlg::Calculate() {
    UpdateData(true);
    run_ = calculateTransformer(fields_, wires());
    calcShape_ = fields_.core;
    UpdateData(false);
    // Tool tips are not bound fields, so they are copied from the run's hint texts after
    // UpdateData.
    setHint(kWire1, fields_.wire1Hint);
    setHint(kLength1, fields_.length1Hint);
    for (int k = 0; k < kSecondaries; ++k) {
        setHint(kWire2[k], fields_.wire2Hint[k]);
        setHint(kLength2[k], fields_.length2Hint[k]);
    }
    invalidate();
    // Messages are shown after the repaint request, in the order the run listed them.
    for (const std::string& message : run_.messages) showMessage(message);
}

void COstrinaDlg::shapeChanged() {
    UpdateData(true);
    showShapeStates();
    // Each shape recomputes only the bobbin sizes its dimensions drive: d and H for the ring, and
    // Ls, Hs and Hok for the others.
    if (fields_.core == kRing) {
        followBobbinSize(fields_, 1);
        followBobbinSize(fields_, 2);
    } else {
        followBobbinSize(fields_, 0);
        followBobbinSize(fields_, 1);
        followBobbinSize(fields_, 3);
    }
    // Switching shape always overwrites the flux density: 1.5 for the ring, ПЛ and ШЛ (values 0 to
    // 2), and 1.2 for Ш and Г.
    fields_.Bm = fields_.core <= kShL ? "1.5" : "1.2";
    invalidate();
    UpdateData(false);
}

// field is 0 to 3, the same numbering followBobbinSize takes.
void COstrinaDlg::dimensionTyped(int field) {
    UpdateData(true);
    followBobbinSize(fields_, field);
    UpdateData(false);
}

void COstrinaDlg::bobbinTyped() {
    UpdateData(true);
    fields_.razmery = 1;
    UpdateData(false);
}

// Example: ШЛ 25, 32, 25, 40 with Bm "1.5", j "3.5" and one secondary of "20" V and "5" A gives
// "ШЛ 25x32x25x40, 1,5Т, 3,5А-мм2, 20Вх5А.sav". Points become commas before the extension is
// appended, so the extension keeps its point.
std::string COstrinaDlg::proposedName(const std::string& extension) const {
    const TransformerFields& f = fields_;
    const int shape = std::clamp(f.core, 0, 4);
    std::string name = kShapePrefix[shape];
    if (shape == kRing)
        name += f.lst + "x" + f.hst + "x" + f.lok;
    else
        name += f.lst + "x" + f.hst + "x" + f.lok + "x" + f.hok;
    name += ", " + f.Bm + "Т, " + f.j + "А-мм2";
    // Only secondaries with a voltage text enter the name; an empty current text still adds "Вх"
    // followed by "А".
    for (int k = 0; k < kSecondaries; ++k)
        if (!f.U2[k].empty()) name += ", " + f.U2[k] + "Вх" + f.I2[k] + "А";
    for (char& c : name)
        if (c == '.') c = ',';
    return name + extension;
}

void COstrinaDlg::saveDesign() {
    // Calculating first normalises the texts, so the saved inputs match what the window shows.
    Calculate();
    UpdateData(true);
    saveInputs(proposedName(".sav"));
}

// The core block comes from the fields, and the winding blocks are spliced into a copy of the
// run's comment under their section titles. If the primary title is missing, only the core block
// is returned.
std::string COstrinaDlg::commentFileText() const {
    const TransformerFields& f = fields_;
    const int shape = std::clamp(f.core, 0, 4);
    std::string text;
    if (shape == kRing)
        text = "Сердечник: кольцо\r\nВнешний диаметр " + f.lst + " мм\r\nВнутренний диаметр " + f.hst +
               " мм\r\nВысота кольца " + f.lok + " мм\r\n";
    else
        text = std::string(kCoreBlock[shape]) + "Сталь " + f.lst + "x" + f.hst + "\r\nОкно " + f.lok + "x" + f.hok + "\r\n";
    text += "Амплитуда индукции " + f.Bm + " Т\r\nПлотность тока " + f.j + " А/мм2\r\n\r\n";

    std::string comment = f.comment;
    if (!insertAfterTitle(comment, "Первичная обмотка",
                          "Номинальное напряжение " + f.U1nom + " В\r\nМаксимальное напряжение " + f.U1max +
                              " В\r\nЧисло витков " + f.N1 + "\r\nДиаметр провода " + f.wire1 + " мм\r\nЧисло жил " +
                              strandsText(run_.strands[0]) + "\r\n\r\n"))
        return text;  // a stopped calculation: no winding data
    for (int k = 0; k < kSecondaries; ++k) {
        // Secondaries without a voltage get no block; a missing section title is skipped silently
        // because the result of insertAfterTitle is ignored here.
        if (f.U2[k].empty()) continue;
        insertAfterTitle(comment, std::to_string(k + 1) + "-я вторичная обмотка",
                         "Номинальное напряжение " + f.U2[k] + " В\r\nНоминальный ток " + f.I2[k] + " А\r\nЧисло витков " +
                             f.N2[k] + "\r\nДиаметр провода " + f.wire2[k] + " мм\r\nЧисло жил " +
                             strandsText(run_.strands[k + 1]) + "\r\n" +
                             (f.centreTap[k] ? "Две секции со средней точкой\r\n\r\n" : "\r\n"));
    }
    return text + comment;
}

void COstrinaDlg::saveComment() {
    // Recalculating first makes the comment, the results and the strand counts describe the
    // current fields.
    Calculate();
    UpdateData(true);
    suite::FileChooserOptions chooser = traits().chooser;
    chooser.patterns = {"*.txt"};
    chooser.savedExtension = ".txt";
    std::string name;
    if (suite::chooseFileToSave(chooser, proposedName(".txt"), name)) {
        const std::string path = suite::savedFileName(name, chooser.savedExtension);
        // The text is built as UTF-8 and written as UTF-16LE; a failed write only shows a message.
        if (!suite::writeFileAtomically(path, suite::utf8ToUtf16le(commentFileText())))
            showMessage(suite::cannotWriteMessage(path));
    }
    // Focus returns to OK whether or not a file was chosen.
    setFocus(dlg::IDOK);
}

// Loaded values are pushed to the controls before the shape states and the calculation, which
// reads them back with UpdateData(true).
void COstrinaDlg::refreshAfterLoad() {
    UpdateData(false);
    showShapeStates();
    invalidate();
    Calculate();
    setFocus(dlg::IDOK);
}

void COstrinaDlg::OnPaint(dlg::Painter& painter) {
    // The dimension picture follows the current shape button, while the diagram uses the shape and
    // shares of the last calculation.
    drawCoreDimensions(painter, kPictureArea, std::clamp(fields_.core, 0, 4));
    drawWindowDiagram(painter, kDiagramArea, calcShape_, run_.shares, kDiagramWidth);
}
