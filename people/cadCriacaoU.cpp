/*
 * Keeps the animals of one customer: a page for entering or changing an animal, with its photo,
 * and a list of those already stored. Mode decides whether a save inserts or updates, and moving
 * in the list loads the animal and switches to changing. After a save, a deletion or a confirmed
 * cancel the page returns to a blank new animal. Six classification fields share one drop-down
 * list, and each holds a text together with its code, -1 meaning none. The caller sets
 * CustomerCode before the show, because it selects the list and is stored with each animal.
 */
#include "people/cadCriacaoU.h"

#include "core/Funcoes/FuncoesU.h"
#include "core/cadTelaCheiaU.h"
#include "people/PeopleCommon.h"
#include "people/cadGenericoU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>

#include <cmath>

namespace CriacaoRules {

// Fits a photo into 500 x 500 keeping its proportions, and does not enlarge a smaller one. 1000 x
// 800 becomes 500 x 400. 800 x 1000 first becomes 500 x 625, is still too high, and ends as 400 x
// 500, which is why the height is tested after the width has been reduced. The ratio is held as a
// whole number of millionths. An empty size comes back unchanged, which also avoids a division by
// zero.
QSize ScaledPhotoSize(QSize size)
{
    int w = size.width(), h = size.height();
    if (w <= 0 || h <= 0) return size;
    if (w > 500) {
        const double r = std::round(double(h) * 1000000.0 / w);
        w = 500;
        h = int(std::round(r * 500 / 1000000.0));
    }
    if (h > 500) {
        const double r = std::round(double(w) * 1000000.0 / h);
        h = 500;
        w = int(std::round(r * 500 / 1000000.0));
    }
    return {w, h};
}

// Writes the image as BMP, the format CarregarImagemDoRegistroCorrente tries first when reading. A
// null image gives empty bytes.
QByteArray PhotoBytes(const QImage& photo)
{
    QByteArray bytes;
    if (photo.isNull()) return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "BMP");
    return bytes;
}

} // namespace CriacaoRules

namespace {
// What the birth date box holds when blank: the mask keeps its slashes and shows blanks as spaces.
// It contains no digit, and that is how GravarBanco recognises a missing date.
const QString kNoBirthDate = QStringLiteral("  /  /  ");
// A null that still carries its type, so the parameter is bound as a text and not as an untyped
// value.
QVariant NullText() { return QVariant(QMetaType(QMetaType::QString)); }
// Text made only of spaces is stored as null; other text is stored as typed, with its outer
// spaces.
QVariant TextOrNull(const QString& s) { return s.trimmed().isEmpty() ? NullText() : QVariant(s); }
// The -1 of an unchosen classification becomes null in the database; 0 is kept as a code.
QVariant CodeOrNull(int code) { return code < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(code); }
} // namespace

// Builds the pages, then the tab order, then the handlers, so that filling the controls here does
// not set off the form's own logic.
TcadCriacaoF::TcadCriacaoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("cadCriacaoF"));
    SetCaption(QStringLiteral("Cadastro de Animais"));
    SetClientSize(900, 640);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryAnimais = new TQuery(db_);
    // The outer joins keep an animal in the list when a classification is missing; its description
    // is then null, which LoadCurrentAnimal relies on. C.* supplies the codes and the remaining
    // columns.
    qryAnimais->SQL.Add(
        QStringLiteral("SELECT C.*, R.RACA_DESCRICAO, K.COR_DESCRICAO, E.ESPECIE_DESCRICAO, P.PORTE_DESCRICAO,"));
    qryAnimais->SQL.Add(QStringLiteral("  M.COMPORTAMENTO_DESCRICAO, G.PELAGEM_DESCRICAO"));
    qryAnimais->SQL.Add(QStringLiteral("FROM CAD_CRIACAO C"));
    qryAnimais->SQL.Add(QStringLiteral("LEFT JOIN CAD_RACA R ON R.RACA_CODIGO = C.RACA_CODIGO"));
    qryAnimais->SQL.Add(QStringLiteral("LEFT JOIN CAD_COR K ON K.COR_CODIGO = C.COR_CODIGO"));
    qryAnimais->SQL.Add(QStringLiteral("LEFT JOIN CAD_ESPECIE E ON E.ESPECIE_CODIGO = C.ESPECIE_CODIGO"));
    qryAnimais->SQL.Add(QStringLiteral("LEFT JOIN CAD_PORTE P ON P.PORTE_CODIGO = C.PORTE_CODIGO"));
    qryAnimais->SQL.Add(
        QStringLiteral("LEFT JOIN CAD_COMPORTAMENTO M ON M.COMPORTAMENTO_CODIGO = C.COMPORTAMENTO_CODIGO"));
    qryAnimais->SQL.Add(QStringLiteral("LEFT JOIN CAD_PELAGEM G ON G.PELAGEM_CODIGO = C.PELAGEM_CODIGO"));
    qryAnimais->SQL.Add(QStringLiteral("WHERE C.CLIENTE_CODIGO = :pCliente ORDER BY C.CRIACAO_NOME"));
    dsAnimais = new TDataSource(qryAnimais);
    qryLookup = new TQuery(db_);
    dsLookup = new TDataSource(qryLookup);

    PageControl1 = new TPageControl(this);
    PageControl1->SetName(QStringLiteral("PageControl1"));
    PageControl1->SetBounds(8, 8, 884, 570);
    tsIdentificacao = new TTabSheet(PageControl1);
    tsIdentificacao->SetCaption(QStringLiteral("Identificação"));
    tsVacinas = new TTabSheet(PageControl1);
    tsVacinas->SetCaption(QStringLiteral("Vacinas"));
    tsVacinas->SetEnabled(false);
    tsAnexos = new TTabSheet(PageControl1);
    tsAnexos->SetCaption(QStringLiteral("Anexos"));
    tsAnexos->SetEnabled(false);
    tsAnimais = new TTabSheet(PageControl1);
    tsAnimais->SetCaption(QStringLiteral("Animais"));
    QWidget* page = tsIdentificacao;

    auto label = [page](const QString& caption, int x, int y, int w) {
        return vcl::MakeLabel(page, caption, {x, y, w, 18});
    };
    auto edit = [&](const char* name, const QString& caption, int maxLength, int x, int y, int w) {
        label(caption, x, y, w);
        auto* e = vcl::Make<TEdit>(page, QLatin1String(name), {x, y + 18, w, 24});
        e->SetCharCase(ecUpperCase);
        e->SetMaxLength(maxLength);
        return e;
    };
    auto list = [&](const char* name, const QString& caption, const QStringList& items, int x, int y, int w) {
        label(caption, x, y, w);
        auto* c = new TComboBox(page);
        c->SetName(QLatin1String(name));
        c->SetStyle(csDropDownList);
        for (const QString& i : items) c->Items().Add(i);
        c->SetBounds(x, y + 18, w, 24);
        return c;
    };

    lblModo = new TLabel(page);
    lblModo->SetName(QStringLiteral("lblModo"));
    lblModo->SetBounds(700, 4, 170, 20);
    lblModo->Font().SetBold(true);
    edtNome = edit("edtNome", QStringLiteral("Nome Completo*"), 100, 10, 4, 420);
    edtApelido = edit("edtApelido", QStringLiteral("Apelido"), 100, 440, 4, 250);

    // One row describes one classification field: its control name and caption, its table with the
    // key and description columns, and the two texts ClassNew gives the general form. Species
    // leaves those two empty because it opens a form of its own.
    struct ClassSpec {
        const char* name;
        const char* caption;
        const char* table;
        const char* key;
        const char* description;
        const char* formCaption;
        const char* fieldLabel;
    };
    // The order must match the cf constants, because the position becomes the index into Classes
    // and GravarBanco picks the codes by cfEspecie, cfRaca and so on.
    const ClassSpec specs[cfCount] = {
        {"edtEspecie", "Espécie", "CAD_ESPECIE", "ESPECIE_CODIGO", "ESPECIE_DESCRICAO", "", ""},
        {"edtRaca", "Raça", "CAD_RACA", "RACA_CODIGO", "RACA_DESCRICAO", "Cadastro de Raça de Animais", "Raça"},
        {"edtPorte", "Porte", "CAD_PORTE", "PORTE_CODIGO", "PORTE_DESCRICAO", "Cadastro de Porte de Animais", "Porte"},
        {"edtComportamento", "Comportamento", "CAD_COMPORTAMENTO", "COMPORTAMENTO_CODIGO", "COMPORTAMENTO_DESCRICAO",
         "Cadastro de Comportamento de Animais", "Comportamento"},
        {"edtPelagem", "Pelagem", "CAD_PELAGEM", "PELAGEM_CODIGO", "PELAGEM_DESCRICAO", "Cadastro Pelagem", "Pelagem"},
        {"edtCor", "Cor", "CAD_COR", "COR_CODIGO", "COR_DESCRICAO", "Cadastro de Cores da Pelagem", "Cor"},
    };
    for (int i = 0; i < cfCount; ++i) {
        const ClassSpec& s = specs[i];
        TClassField& f = Classes[size_t(i)];
        // Three fields to a row, 290 apart, with rows 46 apart. Index 4 gives column 1 of row 1: x
        // = 10 + 290 = 300, y = 50 + 46 = 96.
        const int x = 10 + (i % 3) * 290, y = 50 + (i / 3) * 46;
        f.Edit = edit(s.name, QString::fromUtf8(s.caption), 100, x, y, 210);
        f.Novo = new TButton(page);
        f.Novo->SetName(QLatin1String(s.name) + QStringLiteral("Novo"));
        f.Novo->SetCaption(QStringLiteral("NOVO"));
        f.Novo->SetTabStop(false);
        f.Novo->SetBounds(x + 214, y + 17, 60, 26);
        f.Table = QLatin1String(s.table);
        f.Key = QLatin1String(s.key);
        f.Description = QLatin1String(s.description);
        // Captions contain accented letters and are decoded as UTF-8; the control, table and
        // column names are plain ASCII, so Latin-1 is enough for them.
        f.Caption = QString::fromUtf8(s.formCaption);
        f.Label = QString::fromUtf8(s.fieldLabel);
    }
    cbSexo = list("cbSexo", QStringLiteral("Sexo"),
                  {QStringLiteral("MACHO"), QStringLiteral("FÊMEA"), QStringLiteral("NÃO IDENTIF.")}, 10, 142, 150);
    label(QStringLiteral("Nascimento"), 170, 142, 100);
    edtNascimento = new TMaskEdit(page);
    edtNascimento->SetName(QStringLiteral("edtNascimento"));
    // The 1 in the mask keeps the slashes in the text and the final space is the blank character,
    // so an empty box reads the same as kNoBirthDate.
    edtNascimento->SetEditMask(QStringLiteral("!99/99/99;1; "));
    edtNascimento->SetBounds(170, 160, 100, 24);
    cbStatus =
        list("cbStatus", QStringLiteral("Status"), {QStringLiteral("ATIVO"), QStringLiteral("INATIVO")}, 280, 142, 120);
    cbCastrado = list("cbCastrado", QStringLiteral("Castrado"),
                      {QStringLiteral("SIM"), QStringLiteral("NÃO"), QStringLiteral("NI")}, 410, 142, 90);
    cbPedigree = list("cbPedigree", QStringLiteral("Pedigree"),
                      {QStringLiteral("SIM"), QStringLiteral("NÃO"), QStringLiteral("NI")}, 510, 142, 90);
    edtDono = edit("edtDono", QStringLiteral("Dono(a)"), 100, 10, 188, 290);
    edtVeterinario = edit("edtVeterinario", QStringLiteral("Veterinário(a)"), 100, 310, 188, 290);
    edtPai = edit("edtPai", QStringLiteral("Pai"), 100, 10, 234, 290);
    edtMae = edit("edtMae", QStringLiteral("Mãe"), 100, 310, 234, 290);
    edtRga = edit("edtRga", QStringLiteral("RGA (Registro Geral Animal)"), 50, 10, 280, 290);
    edtMicrochip = edit("edtMicrochip", QStringLiteral("Código Microchip"), 50, 310, 280, 290);
    label(QStringLiteral("Observações complementares"), 10, 326, 300);
    memObservacao = new TMemo(page);
    memObservacao->SetName(QStringLiteral("memObservacao"));
    memObservacao->SetBounds(10, 344, 590, 180);

    label(QStringLiteral("Foto do Animal"), 620, 142, 200);
    imgFoto = new TImage(page);
    imgFoto->SetName(QStringLiteral("imgFoto"));
    imgFoto->SetStretch(true);
    imgFoto->SetProportional(true);
    imgFoto->SetBounds(620, 160, 240, 240);
    auto photoButton = [page](const char* name, const QString& caption, int x, int y) {
        return vcl::Make<TButton>(page, QLatin1String(name), caption, {x, y, 118, 30});
    };
    btnCapturar = photoButton("btnCapturar", QStringLiteral("Capturar Imagem"), 620, 410);
    btnExcluirImagem = photoButton("btnExcluirImagem", QStringLiteral("Excluir Imagem"), 742, 410);
    btnAmpliar = photoButton("btnAmpliar", QStringLiteral("Ampliar"), 620, 444);
    btnArquivo = photoButton("btnArquivo", QStringLiteral("Abrir Arquivo"), 742, 444);

    // One list serves all six classification fields; ClassEnter moves it under the field in use.
    // Its columns are CODIGO and DESCRICAO, so the lookup statement has to return those names
    // whatever the table.
    dbgLookup = new TDBGrid(page);
    dbgLookup->SetName(QStringLiteral("dbgLookup"));
    dbgLookup->SetDataSource(dsLookup);
    dbgLookup->SetReadOnly(true);
    dbgLookup->SetOptions((dbgLookup->Options() | dgRowSelect) & ~dgEditing);
    dbgLookup->AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    dbgLookup->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200);
    dbgLookup->SetBounds(0, 0, 290, 160);
    dbgLookup->SetVisible(false);

    dbgAnimais = new TDBGrid(tsAnimais);
    dbgAnimais->SetName(QStringLiteral("dbgAnimais"));
    dbgAnimais->SetBounds(8, 8, 860, 520);
    dbgAnimais->SetDataSource(dsAnimais);
    dbgAnimais->SetReadOnly(true);
    dbgAnimais->SetOptions((dbgAnimais->Options() | dgRowSelect) & ~dgEditing);
    dbgAnimais->AddColumn(QStringLiteral("CRIACAO_STATUS"), QStringLiteral("Status"), 80);
    dbgAnimais->AddColumn(QStringLiteral("CRIACAO_NOME"), QStringLiteral("Nome"), 220);
    dbgAnimais->AddColumn(QStringLiteral("CRIACAO_APELIDO"), QStringLiteral("Apelido"), 140);
    dbgAnimais->AddColumn(QStringLiteral("RACA_DESCRICAO"), QStringLiteral("Raça"), 150);
    dbgAnimais->AddColumn(QStringLiteral("COR_DESCRICAO"), QStringLiteral("Cor"), 120);
    dbgAnimais->AddColumn(QStringLiteral("CRIACAO_DTNASCIMENTO"), QStringLiteral("Nascimento"), 100);

    auto button = [this](const char* name, const QString& caption, int index) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {8 + index * 150, 590, 144, 38});
    };
    btnNovo = button("btnNovo", QStringLiteral("F2 - NOVO"), 0);
    btnAlterar = button("btnAlterar", QStringLiteral("F3 - ALTERAR"), 1);
    btnSalvar = button("btnSalvar", QStringLiteral("F4 - SALVAR"), 2);
    btnCancelar = button("btnCancelar", QStringLiteral("F5 - CANCELAR"), 3);
    btnExcluir = button("btnExcluir", QStringLiteral("F6 - EXCLUIR"), 4);

    // Numbers the fields one after the other in the order they are filled in. SelectNext, used by
    // Enter and Escape, moves along this order.
    int order = 0;
    for (TControl* c : std::initializer_list<TControl*>{edtNome, edtApelido}) c->SetTabOrder(order++);
    for (const TClassField& f : Classes) f.Edit->SetTabOrder(order++);
    for (TControl* c :
         std::initializer_list<TControl*>{cbSexo, edtNascimento, cbStatus, cbCastrado, cbPedigree, edtDono,
                                          edtVeterinario, edtPai, edtMae, edtRga, edtMicrochip, memObservacao})
        c->SetTabOrder(order++);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    btnExcluirImagem->OnClick = [this](TObject* s) { btnExcluirImagemClick(s); };
    btnAmpliar->OnClick = [this](TObject* s) { btnAmpliarClick(s); };
    btnArquivo->OnClick = [this](TObject* s) { btnArquivoClick(s); };
    btnCapturar->OnClick = [this](TObject* s) { btnCapturarClick(s); };
    // Each handler captures the index by value, because the loop variable is gone by the time it
    // runs.
    for (int i = 0; i < cfCount; ++i) {
        TClassField& f = Classes[size_t(i)];
        f.Edit->OnEnter = [this, i](TObject*) { ClassEnter(i); };
        f.Edit->OnChange = [this, i](TObject*) { ClassChange(i); };
        f.Edit->OnKeyDown = [this, i](TObject*, Word& k, TShiftState) { ClassKeyDown(i, k); };
        f.Edit->OnExit = [this, i](TObject*) { ClassExit(i); };
        f.Novo->OnClick = [this, i](TObject*) { ClassNew(i); };
    }
    dbgLookup->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            LookupTake();
        } else if (k == VK_ESCAPE && activeClass_ >= 0) {
            k = 0;
            Classes[size_t(activeClass_)].Edit->SetFocus();
        }
    };
    dbgLookup->OnDblClick = [this](TObject*) { LookupTake(); };
    dbgLookup->OnExit = [this](TObject*) { LookupExit(); };
    // Gives a control an Escape that steps back one field. The control is captured by value
    // because the handler outlives this call.
    auto escapeBack = [this](TControl* c) {
        c->OnKeyDown = [this, c](TObject*, Word& k, TShiftState) {
            if (k != VK_ESCAPE) return;
            k = 0;
            SelectNext(c, false, true);
        };
    };
    for (TControl* c : std::initializer_list<TControl*>{cbSexo, cbCastrado, cbPedigree, memObservacao}) escapeBack(c);
    cbStatus->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_ESCAPE) return;
        k = 0;
        memObservacao->SetFocus();
    };
    // Upper-cases each typed character, as the memo has no character case set the way the edit
    // boxes do.
    memObservacao->OnKeyPress = [](TObject*, QChar& k) { k = k.toUpper(); };
    dbgAnimais->OnEnter = [this](TObject*) { LoadCurrentAnimal(); };
    // Loads the animal on each move in the list, except while OpenAnimals is refilling it;
    // otherwise a reload would overwrite the page and switch Mode to changing.
    qryAnimais->AfterScroll = [this](TDataSet*) {
        if (!loadingList_) LoadCurrentAnimal();
    };
    DoCreate();
}

TcadCriacaoF::~TcadCriacaoF()
{
    PeopleCommon::KeepEnterKey(false);
    // Detached first so that deleting the query cannot call back into a form already being taken
    // down.
    qryAnimais->AfterScroll = nullptr;
    delete dsAnimais;
    delete qryAnimais;
    delete dsLookup;
    delete qryLookup;
}

// Drops everything left from an earlier show, lists the customer's animals and starts on a blank
// one. An existing animal is loaded only when the user enters or moves in the list.
void TcadCriacaoF::FormShow(TObject*)
{
    PhotoBitmap = QImage();
    HasPhoto = false;
    CurrentCode = -1;
    for (TClassField& f : Classes) f.Code = -1;
    OpenAnimals(QVariant());
    btnNovoClick(nullptr);
}

// Reads the customer's animals again and, given a valid code, goes back to that animal.
// loadingList_ covers both the open and the locate, since either may scroll the query.
void TcadCriacaoF::OpenAnimals(const QVariant& locate)
{
    loadingList_ = true;
    qryAnimais->Close();
    qryAnimais->ParamByName(QStringLiteral("pCliente")).SetAsInteger(CustomerCode);
    qryAnimais->Open();
    if (locate.isValid()) qryAnimais->Locate(QStringLiteral("CRIACAO_CODIGO"), locate);
    loadingList_ = false;
}

// Sends the function keys through the buttons, so a disabled button also blocks its key. Alt+F4 is
// left out so that it still closes the window. A listed key is consumed even when its button is
// disabled.
void TcadCriacaoF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    TButton* target = Key == VK_F2                               ? btnNovo
                      : Key == VK_F3                             ? btnAlterar
                      : (Key == VK_F4 && !Shift.Contains(ssAlt)) ? btnSalvar
                      : Key == VK_F5                             ? btnCancelar
                      : Key == VK_F6                             ? btnExcluir
                                                                 : nullptr;
    if (!target) return;
    Key = 0;
    if (target->Enabled()) target->Click();
}

// Only deletion depends on whether a stored animal is loaded. Mode has to be set before the call,
// because the label copies it.
void TcadCriacaoF::ButtonsFor(bool existing)
{
    btnNovo->SetEnabled(true);
    btnSalvar->SetEnabled(true);
    btnCancelar->SetEnabled(true);
    btnAlterar->SetEnabled(false);
    btnExcluir->SetEnabled(existing);
    btnCapturar->SetEnabled(true);
    btnExcluirImagem->SetEnabled(true);
    btnAmpliar->SetEnabled(true);
    btnArquivo->SetEnabled(true);
    lblModo->SetCaption(Mode);
}

// Puts a text and its code into a field as a pair. filling_ keeps ClassChange from treating the
// new text as typing, which would drop the code and query the list. It ends with filling_ false,
// so a caller that sets filling_ itself must finish that block first, as NewAnimalDefaults and
// LoadCurrentAnimal do.
void TcadCriacaoF::SetClassText(int index, const QString& text, int code)
{
    TClassField& f = Classes[size_t(index)];
    filling_ = true;
    f.Edit->SetText(text);
    filling_ = false;
    f.Code = code;
}

// Blanks the page for a new animal. The photo bitmap is cleared but HasPhoto is not, so both
// callers set it to false beforehand. The texts looked up must match the combo items exactly; one
// that is missing gives index -1, no selection.
void TcadCriacaoF::NewAnimalDefaults()
{
    filling_ = true;
    cbStatus->SetItemIndex(cbStatus->Items().IndexOf(QStringLiteral("ATIVO")));
    cbSexo->SetItemIndex(cbSexo->Items().IndexOf(QStringLiteral("NÃO IDENTIF.")));
    cbCastrado->SetItemIndex(cbCastrado->Items().IndexOf(QStringLiteral("NI")));
    cbPedigree->SetItemIndex(cbPedigree->Items().IndexOf(QStringLiteral("NI")));
    edtNascimento->SetText(kNoBirthDate);
    for (TEdit* e : {edtNome, edtApelido, edtDono, edtVeterinario, edtPai, edtMae, edtRga, edtMicrochip})
        e->SetText(QString());
    memObservacao->SetText(QString());
    filling_ = false;
    for (int i = 0; i < cfCount; ++i) SetClassText(i, QString(), -1);
    imgFoto->Picture().Clear();
    PhotoBitmap = QImage();
}

// CurrentCode keeps its old value here. That does no harm because a save in this mode draws a new
// code, and the delete button is disabled by ButtonsFor(false).
void TcadCriacaoF::btnNovoClick(TObject*)
{
    Mode = QStringLiteral("INCLUINDO");
    HasPhoto = false;
    ButtonsFor(false);
    NewAnimalDefaults();
    PageControl1->SetActivePage(tsIdentificacao);
    edtNome->SetFocus();
}

// Copies the list's current animal into the page and switches to changing it. With an empty list
// it falls back to a blank new animal and clears CurrentCode, so no earlier animal remains the
// target of a save or a deletion.
void TcadCriacaoF::LoadCurrentAnimal()
{
    if (!qryAnimais->Active() || qryAnimais->IsEmpty()) {
        Mode = QStringLiteral("INCLUINDO");
        CurrentCode = -1;
        HasPhoto = false;
        ButtonsFor(false);
        NewAnimalDefaults();
        return;
    }
    auto text = [this](const char* column) { return qryAnimais->FieldByName(QLatin1String(column))->AsString(); };
    CarregarImagemDoRegistroCorrente();
    filling_ = true;
    // A stored value that is not among the items gives -1 and leaves the combo without a
    // selection.
    for (auto [combo, column] : {std::pair{cbStatus, "CRIACAO_STATUS"}, std::pair{cbSexo, "CRIACAO_SEXO"},
                                 std::pair{cbCastrado, "CRIACAO_CASTRADO"}, std::pair{cbPedigree, "CRIACAO_PEDIGREE"}})
        combo->SetItemIndex(combo->Items().IndexOf(text(column)));
    const TField* born = qryAnimais->FieldByName(QStringLiteral("CRIACAO_DTNASCIMENTO"));
    edtNascimento->SetText(born->IsNull() ? kNoBirthDate : rtl::FormatDateTime("dd/mm/yy", born->AsDateTime()));
    edtNome->SetText(text("CRIACAO_NOME"));
    edtApelido->SetText(text("CRIACAO_APELIDO"));
    edtDono->SetText(text("CRIACAO_DONO"));
    edtVeterinario->SetText(text("CRIACAO_VETERINARIO"));
    edtPai->SetText(text("CRIACAO_PAI"));
    edtMae->SetText(text("CRIACAO_MAE"));
    edtRga->SetText(text("CRIACAO_RGA"));
    edtMicrochip->SetText(text("CRIACAO_MICROCHIP"));
    memObservacao->SetText(text("CRIACAO_OBSERVACAO"));
    filling_ = false;
    for (int i = 0; i < cfCount; ++i) {
        const TClassField& f = Classes[size_t(i)];
        const TField* d = qryAnimais->FieldByName(f.Description);
        // The description comes from the joined table. When it is null the field gets no code
        // either, so an empty text is not shown beside a code.
        if (d->IsNull()) SetClassText(i, QString(), -1);
        else SetClassText(i, d->AsString(), qryAnimais->FieldByName(f.Key)->AsInteger());
    }
    // GravarBanco updates the row with this code as long as Mode is "ALTERANDO", so the two are
    // set together.
    CurrentCode = qryAnimais->FieldByName(QStringLiteral("CRIACAO_CODIGO"))->AsInteger();
    Mode = QStringLiteral("ALTERANDO");
    ButtonsFor(true);
}

// HasPhoto and PhotoBitmap change together and start from "no photo", so the last animal's picture
// cannot stay on this one. BMP is tried first, being what PhotoBytes writes; the second attempt
// lets Qt detect another format. Bytes that neither can read leave the page without a photo.
void TcadCriacaoF::CarregarImagemDoRegistroCorrente()
{
    const TField* photo = qryAnimais->FieldByName(QStringLiteral("CRIACAO_FOTO"));
    PhotoBitmap = QImage();
    HasPhoto = false;
    if (!photo->IsNull()) {
        QImage image;
        if (image.loadFromData(photo->AsBytes(), "BMP") || image.loadFromData(photo->AsBytes())) {
            PhotoBitmap = image;
            HasPhoto = true;
        }
    }
    ShowPhoto();
}

void TcadCriacaoF::ShowPhoto()
{
    if (HasPhoto) imgFoto->Picture().Assign(PhotoBitmap);
    else imgFoto->Picture().Clear();
}

void TcadCriacaoF::btnSalvarClick(TObject*) { GravarBanco(); }

// Checks name and date, then inserts or updates according to Mode. Both checks return before the
// database is touched and put the focus on the field to correct. After writing, the list is read
// again and the page goes blank for the next animal.
void TcadCriacaoF::GravarBanco()
{
    if (edtNome->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Favor informar o nome do animal!"), mtWarning, {mbOK});
        edtNome->SetFocus();
        return;
    }
    // A date typed wrong would be lost without a word: it stops the save instead.
    const QString bornText = edtNascimento->Text();
    QVariant born = QVariant(QMetaType(QMetaType::QDateTime));
    // No digit means that no date was given and null is stored. As soon as one digit is present
    // the whole text must be a date: "12/  /  " and "31/02/24" both stop the save.
    if (!FuncoesU::OnlyDigits(bornText).isEmpty()) {
        rtl::TDateTime value = 0;
        if (!FuncoesU::IsDateTimeText(bornText) || !rtl::TryStrToDate(bornText.trimmed(), value)) {
            MessageDlg(QStringLiteral("Data inválida!"), mtWarning, {mbOK});
            edtNascimento->SetFocus();
            return;
        }
        born = rtl::DateTimeToQDateTime(value);
    }
    // The order here must match the column list below exactly, because the values are bound by
    // position: 22 values for 22 columns.
    const QVariantList values = {
        cbStatus->Text(),
        edtNome->Text(),
        TextOrNull(edtApelido->Text()),
        TextOrNull(cbSexo->Text()),
        CodeOrNull(Classes[cfEspecie].Code),
        CodeOrNull(Classes[cfRaca].Code),
        CodeOrNull(Classes[cfPorte].Code),
        CodeOrNull(Classes[cfComportamento].Code),
        CodeOrNull(Classes[cfPelagem].Code),
        CodeOrNull(Classes[cfCor].Code),
        born,
        TextOrNull(cbCastrado->Text()),
        TextOrNull(cbPedigree->Text()),
        TextOrNull(edtDono->Text()),
        TextOrNull(edtVeterinario->Text()),
        TextOrNull(edtPai->Text()),
        TextOrNull(edtMae->Text()),
        TextOrNull(edtRga->Text()),
        TextOrNull(edtMicrochip->Text()),
        TextOrNull(memObservacao->Text()),
        HasPhoto ? QVariant(CriacaoRules::PhotoBytes(PhotoBitmap)) : QVariant(QMetaType(QMetaType::QByteArray)),
        CustomerCode,
    };
    // Also cut apart at ", " to build the update, so that separator has to stay uniform between
    // the names.
    const QString columns = QStringLiteral(
        "CRIACAO_STATUS, CRIACAO_NOME, CRIACAO_APELIDO, CRIACAO_SEXO, ESPECIE_CODIGO, RACA_CODIGO, PORTE_CODIGO, "
        "COMPORTAMENTO_CODIGO, "
        "PELAGEM_CODIGO, COR_CODIGO, CRIACAO_DTNASCIMENTO, CRIACAO_CASTRADO, CRIACAO_PEDIGREE, CRIACAO_DONO, "
        "CRIACAO_VETERINARIO, "
        "CRIACAO_PAI, CRIACAO_MAE, CRIACAO_RGA, CRIACAO_MICROCHIP, CRIACAO_OBSERVACAO, CRIACAO_FOTO, CLIENTE_CODIGO");
    const bool inserting = Mode == QLatin1String("INCLUINDO");
    if (inserting) {
        // The code is drawn before the insert so that it is known for the row itself and for
        // finding the animal in the list afterwards. A generator does not step back, so an insert
        // that fails leaves a gap in the codes.
        CurrentCode =
            db_->QueryValue(
                   QStringLiteral("select CAST(gen_id(GEN_CRIACAO_ID,1) AS INTEGER) AS SEQUENCIA from RDB$DATABASE"))
                .toInt();
        // One mark stands for the code and the loop adds one for each value, 23 in all, in line
        // with the code placed before the values in the parameter list.
        QString marks = QStringLiteral("?");
        for (int i = 0; i < values.size(); ++i) marks += QStringLiteral(", ?");
        db_->ExecSQL(QStringLiteral("INSERT INTO CAD_CRIACAO (CRIACAO_CODIGO, ") + columns +
                         QStringLiteral(") VALUES (") + marks + QLatin1Char(')'),
                     QVariantList{CurrentCode} + values);
    } else {
        QStringList sets;
        // Turns each name into "NAME = ?"; the animal's code comes last because its mark stands in
        // the WHERE clause.
        for (const QString& c : columns.split(QStringLiteral(", "))) sets << c + QStringLiteral(" = ?");
        db_->ExecSQL(QStringLiteral("UPDATE CAD_CRIACAO SET ") + sets.join(QStringLiteral(", ")) +
                         QStringLiteral(" WHERE CRIACAO_CODIGO = ?"),
                     values + QVariantList{CurrentCode});
    }
    MessageDlg(inserting ? QStringLiteral("Salvo com sucesso!") : QStringLiteral("Alterado com sucesso!"),
               mtInformation, {mbOK});
    // Puts the list on the saved animal without loading it, so the page can go on to a new one.
    OpenAnimals(CurrentCode);
    btnNovoClick(nullptr);
}

// Confirming throws away what was typed and starts a new animal; nothing in the database changes.
// Declining returns to the name with the entries kept.
void TcadCriacaoF::btnCancelarClick(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja cancelar?"), mtConfirmation, {mbYes, mbNo}) == mrYes)
        btnNovoClick(nullptr);
    else edtNome->SetFocus();
}

void TcadCriacaoF::btnExcluirClick(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) {
        edtNome->SetFocus();
        return;
    }
    // A negative code stands for no stored animal, so no statement is run for it.
    if (CurrentCode >= 0)
        db_->ExecSQL(QStringLiteral("DELETE FROM CAD_CRIACAO WHERE CRIACAO_CODIGO = ?"), {CurrentCode});
    OpenAnimals(QVariant());
    btnNovoClick(nullptr);
    MessageDlg(QStringLiteral("Excluído com sucesso!"), mtInformation, {mbOK});
}

// Affects only the page. The stored photo disappears when the animal is saved, because HasPhoto
// false makes GravarBanco write null.
void TcadCriacaoF::btnExcluirImagemClick(TObject*)
{
    HasPhoto = false;
    PhotoBitmap = QImage();
    imgFoto->Picture().Clear();
}

void TcadCriacaoF::btnAmpliarClick(TObject*)
{
    if (!HasPhoto) {
        MessageDlg(QStringLiteral("Nenhuma foto encontrada!"), mtInformation, {mbOK});
        return;
    }
    PeopleCommon::KeepEnterKey(true);
    TcadTelaCheiaF viewer(this);
    // The picture comes from the page's bitmap, which may not be saved yet, so the viewer's plain
    // image is used instead of its database one.
    viewer.DBImage1->SetVisible(false);
    viewer.Image1->SetVisible(true);
    viewer.Image1->Picture().Assign(PhotoBitmap);
    viewer.ShowModal();
    PeopleCommon::KeepEnterKey(false);
}

void TcadCriacaoF::btnArquivoClick(TObject*)
{
    TOpenDialog dialog;
    dialog.Title = QStringLiteral("Foto do Animal");
    dialog.Filter = QStringLiteral("All (*.jpg;*.jpeg)|*.jpg;*.jpeg");
    if (dialog.Execute()) LoadPhotoFile(dialog.FileName);
}

void TcadCriacaoF::btnCapturarClick(TObject*)
{
    TWebCamF webcam(this);
    // The camera form is given this form as its target; the picture arrives through WebCamPicture,
    // and without one the current photo stays.
    webcam.TargetForm = this;
    webcam.ShowModal();
}

// Keeps the picture at the size received; the reduction to 500 x 500 is applied only to photos
// loaded from a file.
void TcadCriacaoF::WebCamPicture(const QImage& picture)
{
    PhotoBitmap = picture;
    HasPhoto = true;
    ShowPhoto();
}

void TcadCriacaoF::LoadPhotoFile(const QString& path)
{
    QImage jpeg;
    // A file that cannot be read leaves the current photo untouched.
    if (!jpeg.load(path)) return;
    const QSize size = CriacaoRules::ScaledPhotoSize(jpeg.size());
    QImage bitmap(size, QImage::Format_RGB32);
    // The new image starts with undefined pixels, and white also shows through wherever the source
    // is transparent.
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), jpeg);
    // Painting must be finished before the bitmap is handed on.
    painter.end();
    PhotoBitmap = bitmap;
    HasPhoto = true;
    ShowPhoto();
}

// ---- The classification fields ------------------------------------------------------------

void TcadCriacaoF::FillLookup(int index)
{
    const TClassField& f = Classes[size_t(index)];
    FuncoesU::BuildLookupSelect(*qryLookup, f.Edit->Text(), f.Table, f.Key, f.Description, QString(), QString(),
                                QString(), QString());
}

// Moves the shared list under this field and fills it for the text already there. activeClass_
// tells the list's own handlers which field they serve. EntryText remembers the text on arrival,
// so that ClassKeyDown can tell whether it was changed.
void TcadCriacaoF::ClassEnter(int index)
{
    TClassField& f = Classes[size_t(index)];
    PeopleCommon::KeepEnterKey(true);
    activeClass_ = index;
    dbgLookup->SetBounds(f.Edit->Left(), f.Edit->Top() + f.Edit->Height(), 290, 160);
    FillLookup(index);
    dbgLookup->SetVisible(true);
    dbgLookup->raise();
    f.EntryText = f.Edit->Text();
}

// Typing breaks the link to the chosen record, so the code is dropped at once and comes back only
// through a choice in the list. Text set by the program is skipped by way of filling_.
void TcadCriacaoF::ClassChange(int index)
{
    if (filling_) return;
    Classes[size_t(index)].Code = -1;
    FillLookup(index);
}

// Enter or Down on a changed text goes to the list to choose; on an unchanged, non-empty text it
// goes to the next field. With an empty field Down opens the choice and Enter moves on. So
// "POODLE" left as loaded is passed with Enter, while a newly typed "POO" leads to the list.
// Escape goes back one field.
void TcadCriacaoF::ClassKeyDown(int index, Word& Key)
{
    TClassField& f = Classes[size_t(index)];
    const QString text = f.Edit->Text();
    if ((Key == VK_RETURN && !text.isEmpty()) || Key == VK_DOWN) {
        Key = 0;
        if (text != f.EntryText || text.isEmpty()) dbgLookup->SetFocus();
        else SelectNext(f.Edit, true, true);
    } else if (Key == VK_RETURN) {
        Key = 0;
        SelectNext(f.Edit, true, true);
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        SelectNext(f.Edit, false, true);
    }
}

void TcadCriacaoF::ClassExit(int index)
{
    PeopleCommon::KeepEnterKey(false);
    // Moving into the list is part of choosing, so list and typed text must stay. This relies on
    // the focus having already moved when the handler runs.
    if (QApplication::focusWidget() == dbgLookup) return;
    dbgLookup->SetVisible(false);
    // Text without a code would look like a choice but be stored as null, so it is removed.
    if (Classes[size_t(index)].Code == -1) SetClassText(index, QString(), -1);
}

// Hands the list's current row to the field it belongs to and moves on. An empty list hands over
// nothing; the focus still moves, and LookupExit then clears a text left without a code.
void TcadCriacaoF::LookupTake()
{
    if (activeClass_ < 0) return;
    const int index = activeClass_;
    if (qryLookup->Active() && !qryLookup->IsEmpty())
        SetClassText(index, qryLookup->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                     qryLookup->FieldByName(QStringLiteral("CODIGO"))->AsInteger());
    SelectNext(Classes[size_t(index)].Edit, true, true);
}

// Returning to the field itself, as Escape does, keeps the list open and the text in place.
// Leaving for elsewhere hides the list and clears each field that has text but no code, since
// ClassExit skipped that step when the focus entered the list.
void TcadCriacaoF::LookupExit()
{
    if (activeClass_ >= 0 && QApplication::focusWidget() == Classes[size_t(activeClass_)].Edit) return;
    dbgLookup->SetVisible(false);
    for (int i = 0; i < cfCount; ++i)
        if (Classes[size_t(i)].Code == -1) SetClassText(i, QString(), -1);
}

// Opens the form for adding a record of this classification: species has its own, the others share
// a general one told its table and captions by the field's entries.
void TcadCriacaoF::ClassNew(int index)
{
    const TClassField& f = Classes[size_t(index)];
    if (f.Table == QLatin1String("CAD_ESPECIE")) {
        TcadEspecieF form(this, db_);
        form.InsertMode = true;
        form.ShowModal();
    } else {
        TcadGenericoF form(this, db_);
        form.FormCaption = f.Caption;
        form.FieldLabel = f.Label;
        form.TargetTable = f.Table;
        form.InsertMode = true;
        form.ShowModal();
    }
    // Back in the field, ClassEnter runs the lookup again, so a record just added can appear in
    // the list.
    f.Edit->SetFocus();
}
