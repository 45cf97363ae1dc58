/*
 * Runs the screen for blocks of form numbers: the upper boxes edit one block, the search boxes
 * fill qryBlocos, and qryNumeros lists the numbers of a block. BlockKey and Driver identify what
 * the edit boxes hold, whereas OpenNumbers, Excluir and Term read the row under the cursor in
 * qryBlocos, so the two can differ until Selecionar copies the row into the boxes. After a change
 * the order is ConsultaPai, then OpenNumbers, because the second depends on the row the first
 * leaves current. In picker mode TakeNumber closes the form and leaves the chosen number and
 * letter in members for the caller.
 */
#include "services/stays/cadControleOSU.h"

#include "core/DadosU.h"
#include "people/cadBuscaMotoristaU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/ControleOSRules.h"
#include "services/stays/cadCheckinRules.h"
#include "services/stays/cadControleOSRules.h"
#include "services/stays/relEntregaOSU.h"

namespace {

TLabel* OsLabel(QWidget* parent, const QString& caption, int x, int y, int w)
{
    auto* l = new TLabel(parent);
    l->SetCaption(caption);
    l->SetBounds(x, y, w, 18);
    return l;
}

template <class T> T* OsBox(QWidget* parent, const char* name, int x, int y, int w, int h = 24)
{
    auto* c = new T(parent);
    c->SetName(QLatin1String(name));
    c->SetBounds(x, y, w, h);
    return c;
}

// The 1 in the mask keeps the separators in Text, so an untouched box does not read as an empty
// string; readers have to parse it.
TMaskEdit* OsDate(QWidget* parent, const char* name, int x, int y)
{
    auto* m = OsBox<TMaskEdit>(parent, name, x, y, 80);
    m->SetEditMask(QStringLiteral("99/99/99;1;_"));
    return m;
}

// Gives midnight of the typed day, or an invalid QVariant when the text is blank or does not
// parse.
QVariant DayOrNull(const QString& text)
{
    const auto d = cadCheckinRules::ParseDate(text);
    return d ? QVariant(QDateTime(*d, QTime(0, 0))) : QVariant();
}

} // namespace

TcadControleOSF::TcadControleOSF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    SetName(QStringLiteral("cadControleOSF"));
    SetCaption(QStringLiteral("Controle de OS"));
    SetClientSize(1000, 640);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    OsLabel(this, QStringLiteral("Motorista:"), 8, 8, 200);
    edtMotorista = OsBox<TEdit>(this, "edtMotorista", 8, 26, 300);
    edtMotorista->SetCharCase(ecUpperCase);
    OsLabel(this, QStringLiteral("Data Inicial:"), 316, 8, 90);
    edtDtIni = OsDate(this, "edtDtIni", 316, 26);
    OsLabel(this, QStringLiteral("Data Final:"), 402, 8, 90);
    edtDtFim = OsDate(this, "edtDtFim", 402, 26);
    OsLabel(this, QStringLiteral("OS Inicial:"), 488, 8, 80);
    edtOsIni = OsBox<TEdit>(this, "edtOsIni", 488, 26, 80);
    OsLabel(this, QStringLiteral("OS Final:"), 574, 8, 80);
    edtOsFim = OsBox<TEdit>(this, "edtOsFim", 574, 26, 80);
    OsLabel(this, QStringLiteral("Letra:"), 660, 8, 50);
    edtLetra = OsBox<TEdit>(this, "edtLetra", 660, 26, 40);
    edtLetra->SetCharCase(ecUpperCase);
    edtLetra->SetMaxLength(2);
    OsLabel(this, QStringLiteral("Bloco de OS completo:"), 706, 8, 150);
    edtCompleto = OsBox<TEdit>(this, "edtCompleto", 706, 26, 60);
    edtCompleto->SetReadOnly(true);
    edtCompleto->SetTabStop(false);
    btnSalvar = OsBox<TButton>(this, "btnSalvar", 8, 56, 90, 28);
    btnSalvar->SetCaption(QStringLiteral("Salvar"));
    btnExcluir = OsBox<TButton>(this, "btnExcluir", 104, 56, 90, 28);
    btnExcluir->SetCaption(QStringLiteral("Excluir"));
    btnNovo = OsBox<TButton>(this, "btnNovo", 200, 56, 90, 28);
    btnNovo->SetCaption(QStringLiteral("Novo"));
    btnDivergencias = OsBox<TButton>(this, "btnDivergencias", 296, 56, 170, 28);
    btnDivergencias->SetCaption(QStringLiteral("Verificar Divergências"));

    const int y = 96;
    OsLabel(this, QStringLiteral("Motorista:"), 8, y, 160);
    edtBuscaMotorista = OsBox<TEdit>(this, "edtBuscaMotorista", 8, y + 18, 200);
    edtBuscaMotorista->SetCharCase(ecUpperCase);
    OsLabel(this, QStringLiteral("OS:"), 214, y, 60);
    edtBuscaOS = OsBox<TEdit>(this, "edtBuscaOS", 214, y + 18, 70);
    OsLabel(this, QStringLiteral("Ini:"), 290, y, 60);
    edtBuscaIni = OsBox<TEdit>(this, "edtBuscaIni", 290, y + 18, 70);
    OsLabel(this, QStringLiteral("Fim:"), 366, y, 60);
    edtBuscaFim = OsBox<TEdit>(this, "edtBuscaFim", 366, y + 18, 70);
    OsLabel(this, QStringLiteral("Letra:"), 442, y, 50);
    edtBuscaLetra = OsBox<TEdit>(this, "edtBuscaLetra", 442, y + 18, 40);
    edtBuscaLetra->SetCharCase(ecUpperCase);
    OsLabel(this, QStringLiteral("Data Ini.:"), 488, y, 80);
    edtBuscaDtIni = OsDate(this, "edtBuscaDtIni", 488, y + 18);
    OsLabel(this, QStringLiteral("Data Final:"), 574, y, 80);
    edtBuscaDtFim = OsDate(this, "edtBuscaDtFim", 574, y + 18);
    btnBuscar = OsBox<TButton>(this, "btnBuscar", 660, y + 16, 90, 28);
    btnBuscar->SetCaption(QStringLiteral("Buscar"));

    qryBlocos = new TQuery(db_);
    dsBlocos = new TDataSource(qryBlocos);
    grdBlocos = OsBox<TDBGrid>(this, "grdBlocos", 8, y + 48, 742, 150);
    grdBlocos->SetDataSource(dsBlocos);
    grdBlocos->SetReadOnly(true);
    grdBlocos->SetOptions((grdBlocos->Options() | dgRowSelect) & ~dgEditing);
    grdBlocos->AddColumn(QStringLiteral("NM_FUNCIONARIO"), QStringLiteral("Motorista"), 260);
    grdBlocos->AddColumn(QStringLiteral("CONTROLEOS_DTINI"), QStringLiteral("Data"), 100);
    grdBlocos->AddColumn(QStringLiteral("CONTROLEOS_OSINI"), QStringLiteral("OS Ini."), 80);
    grdBlocos->AddColumn(QStringLiteral("CONTROLEOS_OSFIM"), QStringLiteral("OS Fim"), 80);
    grdBlocos->AddColumn(QStringLiteral("CONTROLEOS_LETRA"), QStringLiteral("Letra"), 60);
    grdBlocos->AddColumn(QStringLiteral("CONTROLEOS_COMPLETO"), QStringLiteral("Completo"), 80);
    btnSelecionar = OsBox<TButton>(this, "btnSelecionar", 756, y + 48, 100, 28);
    btnSelecionar->SetCaption(QStringLiteral("Selecionar"));

    const int n = y + 206;
    qryClientes = new TQuery(db_);
    // The names of the customers that used a number, not every customer.
    qryClientes->SQL.SetText(QStringLiteral("select cod_cliente, nome_razao from clientes where cod_cliente in "
                                            "(select cod_cliente from cad_controleositem)"));
    qryNumeros = new TQuery(db_);
    // A live result set is what lets the justification be typed in the grid and posted back to the
    // table.
    qryNumeros->RequestLive = true;
    dsNumeros = new TDataSource(qryNumeros);
    grdNumeros = OsBox<TDBGrid>(this, "grdNumeros", 8, n, 984, 260);
    grdNumeros->SetDataSource(dsNumeros);
    grdNumeros->SetOptions(grdNumeros->Options() | dgMultiSelect);
    cbJustificada = OsBox<TCheckBox>(this, "cbJustificada", 8, n + 266, 190, 20);
    cbJustificada->SetCaption(QStringLiteral("Mostrar OS Justificada"));
    cbUtilizada = OsBox<TCheckBox>(this, "cbUtilizada", 204, n + 266, 180, 20);
    cbUtilizada->SetCaption(QStringLiteral("Mostrar OS Utilizada"));
    cbDisponivel = OsBox<TCheckBox>(this, "cbDisponivel", 390, n + 266, 180, 20);
    cbDisponivel->SetCaption(QStringLiteral("Mostrar OS disponível"));
    // Ticked before OnClick is assigned further down, so that building the form does not open the
    // number query.
    for (TCheckBox* c : {cbJustificada, cbUtilizada, cbDisponivel}) c->SetChecked(true);
    lblRegistros = OsLabel(this, QString(), 580, n + 268, 250);
    lblRegistros->SetName(QStringLiteral("lblRegistros"));
    btnImprimir = OsBox<TButton>(this, "btnImprimir", 892, n + 262, 100, 28);
    btnImprimir->SetCaption(QStringLiteral("Imprimir"));

    // Returns the employee code and passes the name back through the reference. Being a member, it
    // can be replaced by another way of choosing a driver; DriverChanged takes a code of 0 or less
    // as no choice.
    DriverLookup = [this](const QString& typed, QString& name) {
        TcadBuscaMotoristaF lookup(nullptr, db_);
        lookup.suiEdit1->SetText(typed);
        lookup.ShowModal();
        name = lookup.EmployeeName;
        return lookup.EmployeeCode;
    };

    OnShow = [this](TObject* s) { FormShow(s); };
    edtMotorista->OnChange = [this](TObject*) { DriverChanged(); };
    btnNovo->OnClick = [this](TObject*) { Novo(); };
    btnSalvar->OnClick = [this](TObject*) { Salvar(); };
    btnExcluir->OnClick = [this](TObject*) { Excluir(); };
    btnDivergencias->OnClick = [this](TObject*) { VerificarDivergencias(); };
    btnBuscar->OnClick = [this](TObject*) { ConsultaPai(); };
    btnSelecionar->OnClick = [this](TObject*) { Selecionar(); };
    btnImprimir->OnClick = [this](TObject*) { Imprimir(); };
    grdBlocos->OnDblClick = [this](TObject*) { Selecionar(); };
    // Enter loads the block and moves on to its numbers. It is swallowed in every case, but does
    // nothing until OpenNumbers has loaded a block once, for example after the Selecionar button,
    // a double click or a save.
    grdBlocos->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        k = 0;
        if (!numbersLoaded_) return;
        Selecionar();
        if (qryNumeros->Active() && !qryNumeros->IsEmpty()) grdNumeros->SetFocus();
    };
    for (TCheckBox* c : {cbJustificada, cbUtilizada, cbDisponivel}) c->OnClick = [this](TObject*) { OpenNumbers(); };
    // Justifications are typed in capitals, like the text boxes set to upper case.
    grdNumeros->OnKeyPress = [](TObject*, QChar& key) { key = key.toUpper(); };
    // Enter has two meanings: during an edit it stores the justification, otherwise it takes the
    // number. The return after Post keeps one key press from doing both and closing the picker.
    grdNumeros->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        if (qryNumeros->State() == dsEdit) {
            qryNumeros->Post();
            k = 0;
            return;
        }
        k = 0;
        TakeNumber();
    };
    grdNumeros->OnDblClick = [this](TObject*) { TakeNumber(); };
    // Selection is tested first, so a selected cell is white on black even when its justification
    // is missing. The red applies to the justification column alone, and the fields read here are
    // those of the row being painted.
    grdNumeros->OnDrawColumnCell = [this](TObject*, const TRect& rect, int col, TColumn* column, TGridDrawState state) {
        TCanvas* canvas = grdNumeros->Canvas();
        if (state & gdSelected) {
            canvas->Brush().SetColor(clBlack);
            canvas->Font().SetColor(clWhite);
        } else if (column && column->FieldName() == QLatin1String("CONTROLEOSITEM_JUSTIFICATIVA") &&
                   cadControleOSRules::Unjustified(
                       qryNumeros->FieldByName(QStringLiteral("CONTROLEOSITEM_OS"))->AsInteger(),
                       qryNumeros->FieldByName(QStringLiteral("COD_CLIENTE"))->Value(),
                       qryNumeros->FieldByName(QStringLiteral("CONTROLEOSITEM_JUSTIFICATIVA"))->AsString())) {
            canvas->Brush().SetColor(clRed);
            canvas->Font().SetColor(clWhite);
        }
        grdNumeros->DefaultDrawColumnCell(rect, col, column, state);
    };
    // A stored justification can move a number to another status, so the list is read again. With
    // only the available numbers ticked, a number just justified leaves the grid and the count
    // drops by one.
    qryNumeros->AfterPost = [this](TDataSet*) { OpenNumbers(); };
    // The rental that used each number, as the use display of the form numbers gives it.
    qryNumeros->OnCalcFields = [this](TDataSet* d) {
        // The driver comes from the current row of the block list, with -1 when there is none. The
        // handler runs for each row calculated and queries the database every time, so anything
        // added here is paid for once per number.
        const int driver = qryBlocos->Active() && !qryBlocos->IsEmpty()
                               ? qryBlocos->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger()
                               : -1;
        const auto use = ControleOSRules::UseInRentalData(
            *db_, d->FieldByName(QStringLiteral("CONTROLEOSITEM_OS"))->AsInteger(),
            d->FieldByName(QStringLiteral("CONTROLEOSITEM_LETRA"))->AsString(), driver);
        // A number without a rental leaves the six calculated columns unset.
        if (!use) return;
        auto name = [this](const QVariant& employee) {
            if (!employee.isValid() || employee.isNull()) return QString();
            return db_
                ->QueryValue(QStringLiteral("select nm_funcionario from funcionario where cod_funcionario=?"),
                             {employee})
                .toString();
        };
        auto day = [](const QDateTime& t) { return t.isValid() ? cadCheckinRules::DateText(t.date()) : QString(); };
        d->FieldByName(QStringLiteral("NR_ENTREGA"))->SetAsString(use->DeliveryNumber);
        d->FieldByName(QStringLiteral("DT_ENTREGA"))->SetAsString(day(use->Start));
        d->FieldByName(QStringLiteral("FUNC_ENTREGA"))->SetAsString(name(use->DeliveryDriver));
        d->FieldByName(QStringLiteral("NR_RETIRADA"))->SetAsString(use->PickupNumber);
        d->FieldByName(QStringLiteral("FUNC_RETIRADA"))->SetAsString(name(use->PickupDriver));
        d->FieldByName(QStringLiteral("DT_RETIRADA"))->SetAsString(day(use->End));
    };
}

TcadControleOSF::~TcadControleOSF()
{
    // The grids let go of their sources before these are deleted, and each source goes before its
    // query. qryClientes goes last because the CLIENTE lookup field of qryNumeros reads from it.
    grdBlocos->SetDataSource(nullptr);
    grdNumeros->SetDataSource(nullptr);
    delete dsBlocos;
    delete qryBlocos;
    delete dsNumeros;
    delete qryNumeros;
    delete qryClientes;
}

// The block list must be open before OpenNumbers looks at its current row. Novo comes after both,
// so the edit boxes start blank although the list already stands on a row; in picker mode the
// focus then moves from the driver box to the block grid.
void TcadControleOSF::FormShow(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    ConsultaPai();
    OpenNumbers();
    Novo();
    if (PickerMode) grdBlocos->SetFocus();
}

void TcadControleOSF::ConsultaPai()
{
    // The values fill TSearch by position: driver, number, first, last, letter, from, to. All are
    // strings, so a swapped pair would compile and search the wrong column.
    cadControleOSRules::TSearch s{edtBuscaMotorista->Text(), edtBuscaOS->Text(),    edtBuscaIni->Text(),
                                  edtBuscaFim->Text(),       edtBuscaLetra->Text(), edtBuscaDtIni->Text(),
                                  edtBuscaDtFim->Text()};
    const cadControleOSRules::TStatement st = cadControleOSRules::BlockList(s);
    qryBlocos->Close();
    qryBlocos->SQL.SetText(st.Lines.join(QLatin1Char('\n')));
    // Parameters can be bound only after the new text is set, as the names present change with the
    // search boxes that are filled.
    for (const auto& [name, value] : st.Params) qryBlocos->ParamByName(name).SetValue(value);
    qryBlocos->Open();
}

// A BlockKey of -1 makes the next Salvar send code 0, that is, no existing block. The block list
// and the number grid keep their contents.
void TcadControleOSF::Novo()
{
    BlockKey = -1;
    Driver = -1;
    // Clearing the driver box fires its OnChange, and the flag stops DriverChanged from opening
    // the lookup. Any code that sets this box needs the same bracket.
    settingDriver_ = true;
    edtMotorista->Clear();
    settingDriver_ = false;
    for (TEdit* e : {static_cast<TEdit*>(edtDtIni), static_cast<TEdit*>(edtDtFim), edtOsIni, edtOsFim, edtLetra})
        e->Clear();
    edtCompleto->SetText(QStringLiteral("NÃO"));
    if (edtMotorista->CanFocus()) edtMotorista->SetFocus();
}

// The first character typed opens the lookup with that text. The box then shows the chosen name,
// or goes blank with Driver at -1 when nobody was chosen, so it never keeps a name without a code.
// SelectAll makes the next key press replace the whole name and open the lookup again.
void TcadControleOSF::DriverChanged()
{
    if (settingDriver_ || !DriverLookup) return;
    QString name;
    const int code = DriverLookup(edtMotorista->Text(), name);
    Driver = code > 0 ? code : -1;
    settingDriver_ = true;
    edtMotorista->SetText(Driver > 0 ? name : QString());
    settingDriver_ = false;
    edtMotorista->SelectAll();
}

void TcadControleOSF::Selecionar()
{
    // With no block to load, the boxes are cleared so that they do not keep the previous one.
    if (!qryBlocos->Active() || qryBlocos->IsEmpty()) {
        Novo();
        return;
    }
    auto field = [this](const char* name) { return qryBlocos->FieldByName(QLatin1String(name)); };
    // BlockKey has to be set before OpenNumbers below, which loads nothing the first time unless a
    // block is held here.
    BlockKey = field("CONTROLEOS_CODIGO")->AsInteger();
    Driver = field("COD_FUNCIONARIO")->IsNull() ? -1 : field("COD_FUNCIONARIO")->AsInteger();
    settingDriver_ = true;
    edtMotorista->SetText(field("NM_FUNCIONARIO")->AsString());
    settingDriver_ = false;
    // A null date gives an empty text instead of a formatted zero date.
    auto day = [](TField* f) {
        return f->IsNull() ? QString() : cadCheckinRules::DateText(rtl::DateTimeToQDateTime(f->AsDateTime()).date());
    };
    edtDtIni->SetText(day(field("CONTROLEOS_DTINI")));
    edtDtFim->SetText(day(field("CONTROLEOS_DTFIM")));
    edtOsIni->SetText(field("CONTROLEOS_OSINI")->AsString());
    edtOsFim->SetText(field("CONTROLEOS_OSFIM")->AsString());
    edtLetra->SetText(field("CONTROLEOS_LETRA")->AsString().trimmed());
    edtCompleto->SetText(field("CONTROLEOS_COMPLETO")->AsString());
    OpenNumbers();
}

// Collects the boxes into a TBlock and leaves acceptance to SaveBlock. A refusal shows the message
// and returns with the boxes untouched, so the user can correct them.
void TcadControleOSF::Salvar()
{
    ControleOSRules::TBlock b;
    b.Code = BlockKey > 0 ? BlockKey : 0;
    b.Employee = Driver;
    const QVariant start = DayOrNull(edtDtIni->Text()), end = DayOrNull(edtDtFim->Text());
    // Dates that are blank or do not parse leave the member as TBlock initialises it. Blank or
    // non-numeric form numbers arrive as 0.
    if (start.isValid()) b.Start = start.toDateTime();
    if (end.isValid()) b.End = end.toDateTime();
    b.First = edtOsIni->Text().trimmed().toInt();
    b.Last = edtOsFim->Text().trimmed().toInt();
    b.Letter = edtLetra->Text();
    b.Complete = edtCompleto->Text();
    QString message;
    if (!ControleOSRules::SaveBlock(*db_, b, message)) {
        MessageDlg(message, mtWarning, {mbOK});
        return;
    }
    // The code is read back from the block after the save, so a second Salvar addresses the same
    // block.
    BlockKey = b.Code;
    ConsultaPai();
    // ConsultaPai reopened the list and lost the position. Locate has to come before OpenNumbers,
    // which takes its block from the current row and not from BlockKey.
    qryBlocos->Locate(QStringLiteral("CONTROLEOS_CODIGO"), BlockKey);
    OpenNumbers();
    MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
}

void TcadControleOSF::VerificarDivergencias()
{
    // Works on the block held in the edit boxes; after Novo there is none and the button does
    // nothing. The numbers are then read again to show the result.
    if (BlockKey <= 0) return;
    ControleOSRules::FillMissingNumbers(*db_, BlockKey);
    OpenNumbers();
}

void TcadControleOSF::Excluir()
{
    if (!qryBlocos->Active() || qryBlocos->IsEmpty()) return;
    // The block deleted is the one under the grid's cursor, even when the edit boxes hold another.
    const int block = qryBlocos->FieldByName(QStringLiteral("CONTROLEOS_CODIGO"))->AsInteger();
    if (block <= 0) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Atenção"), {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    // A failed deletion is reported and then falls through to the same reload, so both grids show
    // what the database really holds.
    try {
        cadControleOSRules::DeleteBlock(*db_, block);
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Não foi possível excluir o bloco:\n") + QString::fromUtf8(e.what()), mtError,
                   {mbOK});
    }
    ConsultaPai();
    OpenNumbers();
    if (qryBlocos->IsEmpty()) Novo();
}

// Reopens the number grid for the current block with the ticked statuses. Block 0 means none: on a
// form where nothing has been selected or saved, the list may stand on a block and the numbers
// still stay empty. Once a block has been loaded, numbersLoaded_ stays true and each call follows
// the row under the cursor.
void TcadControleOSF::OpenNumbers()
{
    const int block = qryBlocos->Active() && !qryBlocos->IsEmpty() && (numbersLoaded_ || BlockKey > 0)
                          ? qryBlocos->FieldByName(QStringLiteral("CONTROLEOS_CODIGO"))->AsInteger()
                          : 0;
    qryNumeros->Close();
    // The customers are read again before the numbers, since the CLIENTE lookup takes its names
    // from them and a number may have gained a customer since the last opening.
    qryClientes->Close();
    qryClientes->Open();
    qryNumeros->SQL.SetText(
        cadControleOSRules::NumberRows({cbJustificada->Checked(), cbUtilizada->Checked(), cbDisponivel->Checked()})
            .join(QLatin1Char('\n')));
    qryNumeros->ParamByName(QStringLiteral("pPai")).SetAsInteger(block);
    // Fields are added while the query is closed, and once only: later calls find CLIENTE and skip
    // the block. The names must match those written in OnCalcFields and those of the grid columns.
    if (!qryNumeros->FindField(QStringLiteral("CLIENTE"))) {
        qryNumeros->AddLookupField(QStringLiteral("CLIENTE"), qryClientes, QStringLiteral("COD_CLIENTE"),
                                   QStringLiteral("COD_CLIENTE"), QStringLiteral("NOME_RAZAO"), ftString, 60);
        for (const char* name :
             {"NR_ENTREGA", "DT_ENTREGA", "FUNC_ENTREGA", "NR_RETIRADA", "FUNC_RETIRADA", "DT_RETIRADA"})
            qryNumeros->AddCalcField(QLatin1String(name), ftString, 100);
    }
    qryNumeros->Open();
    // Columns are built on the first opening and kept. The justification is the one column left
    // writable.
    if (grdNumeros->ColumnCount() == 0) {
        grdNumeros->AddColumn(QStringLiteral("CONTROLEOSITEM_OS"), QStringLiteral("OS"), 70)->SetReadOnly(true);
        grdNumeros->AddColumn(QStringLiteral("CONTROLEOSITEM_LETRA"), QStringLiteral("Letra"), 50)->SetReadOnly(true);
        grdNumeros->AddColumn(QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 160)->SetReadOnly(true);
        const struct {
            const char *field, *title;
            int width;
        } uses[] = {{"NR_ENTREGA", "NºEntrega", 80},          {"DT_ENTREGA", "Dt.Entrega", 80},
                    {"FUNC_ENTREGA", "Func. Entrega", 110},   {"NR_RETIRADA", "NºRetirada", 80},
                    {"FUNC_RETIRADA", "Func. Retirada", 110}, {"DT_RETIRADA", "Dt.Retirada", 80}};
        for (const auto& u : uses)
            grdNumeros->AddColumn(QLatin1String(u.field), QString::fromUtf8(u.title), u.width)->SetReadOnly(true);
        grdNumeros->AddColumn(QStringLiteral("CONTROLEOSITEM_JUSTIFICATIVA"), QStringLiteral("Justificativa"), 200);
    }
    if (block > 0) numbersLoaded_ = true;
    // Counts the rows that passed the status boxes, not the size of the block.
    lblRegistros->SetCaption(QString::number(qryNumeros->RecordCount()) + QStringLiteral(" Registros encontrados."));
}

// Gathers the data for the printed term from the current row of the block list, not from the edit
// boxes. A TradeName set on the form takes precedence over the company's FANTASIA, and a valid
// Today over the system date. Without a block, only these two are filled.
relEntregaOS::TTerm TcadControleOSF::Term() const
{
    relEntregaOS::TTerm t;
    if (dadosF && dadosF->qryEmpresa && dadosF->qryEmpresa->Active())
        t.TradeName = dadosF->qryEmpresa->FieldByName(QStringLiteral("FANTASIA"))->AsString().trimmed();
    if (!TradeName.isEmpty()) t.TradeName = TradeName;
    t.Date = Today.isValid() ? Today : QDate::currentDate();
    if (!qryBlocos->Active() || qryBlocos->IsEmpty()) return t;
    auto text = [this](const char* column) {
        return qryBlocos->FieldByName(QLatin1String(column))->AsString().trimmed();
    };
    t.Driver = text("NM_FUNCIONARIO");
    t.Cpf = text("CPF");
    t.First = text("CONTROLEOS_OSINI").toInt();
    t.Last = text("CONTROLEOS_OSFIM").toInt();
    t.Letter = text("CONTROLEOS_LETRA");
    return t;
}

void TcadControleOSF::Imprimir()
{
    const relEntregaOS::TTerm term = Term();
    TrelEntregaOSF first(term);
    TrelEntregaOS2F second(term);
    // The composite and both reports live on this stack frame, so a Preview handler must finish
    // with the composite before it returns.
    TQRCompositeReport composite;
    if (!relEntregaOS::Prepare(composite, first, second)) {
        MessageDlg(composite.ErrorText(), mtError, {mbOK});
        return;
    }
    if (Preview) Preview(composite);
    else composite.Preview();
}

// Number and letter are copied before Close, as text and with the letter trimmed. They are
// recorded outside picker mode too, where the form simply stays open; in picker mode mrOk tells
// the caller that a number was taken.
void TcadControleOSF::TakeNumber()
{
    if (!qryNumeros->Active() || qryNumeros->IsEmpty()) return;
    PickedNumber = qryNumeros->FieldByName(QStringLiteral("CONTROLEOSITEM_OS"))->AsString();
    PickedLetter = qryNumeros->FieldByName(QStringLiteral("CONTROLEOSITEM_LETRA"))->AsString().trimmed();
    if (PickerMode) {
        SetModalResult(mrOk);
        Close();
    }
}
