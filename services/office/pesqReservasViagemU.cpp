/*
 * Lists the trip reservations, lets the user pick one and exports the list to a workbook. The
 * vehicle box and the check boxes all lead to Localiza, which rebuilds the SQL from their current
 * values and opens it again. Picking a row stores its code in Escolhida and closes the form with
 * mrOk, so a caller can read it after ShowModal. Since the handlers change each other's controls,
 * programando_ marks changes made by code and keeps them from starting further searches.
 */
#include "services/office/pesqReservasViagemU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "people/cadBuscaVeiculoU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "platform/win/Workbook.h"
#include "services/office/cadReservaViagemRules.h"

#include <QDir>
#include <QFileInfo>

TpesqReservasViagemF::TpesqReservasViagemF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("pesqReservasViagemF"));
    SetCaption(QStringLiteral("Consulta de Reservas"));
    SetClientSize(860, 480);
    SetPosition(poScreenCenter);
    // Kept as a replaceable function, so a caller can open the workbook in another way or set it
    // empty to open nothing.
    OpenWorkbook = [](const QString& path) { return win::ShellExecute(QStringLiteral("open"), path); };

    vcl::MakeLabel(this, QStringLiteral("Veículo:"), {8, 8, 120, 18});
    edtVeiculo = vcl::Make<TFlatEdit>(this, QStringLiteral("edtVeiculo"), {8, 26, 300, 24});
    edtVeiculo->SetCharCase(ecUpperCase);
    edtVeiculo->SetMaxLength(150);
    edtVeiculo->SetColor(0x00FFFF);
    cbTodos =
        vcl::Make<TCheckBox>(this, QStringLiteral("cbTodos"), QStringLiteral("Todos Veículos"), {320, 28, 130, 20});
    // Ticked before OnClick is attached, so no search runs during construction.
    cbTodos->SetChecked(true);
    cbAntigas = vcl::Make<TCheckBox>(this, QStringLiteral("cbAntigas"), QStringLiteral("Mostrar reservas antigas"),
                                     {456, 28, 190, 20});
    cbOrdenar = vcl::Make<TCheckBox>(this, QStringLiteral("cbOrdenar"), QStringLiteral("Ordernar por Veículo"),
                                     {652, 28, 170, 20});
    qryReservas = new TQuery(db_);
    dsReservas = new TDataSource(qryReservas);
    grdReservas = vcl::Make<TDBGrid>(this, QStringLiteral("grdReservas"), {8, 58, 844, 374});
    grdReservas->SetDataSource(dsReservas);
    grdReservas->AddColumn(QStringLiteral("RESERVAVIAGEM_DTSAIDA"), QStringLiteral("Saída"), 80);
    grdReservas->AddColumn(QStringLiteral("RESERVAVIAGEM_DTRETORNO"), QStringLiteral("Retorno"), 80);
    grdReservas->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Cliente"), 160);
    grdReservas->AddColumn(QStringLiteral("ORIGEM"), QStringLiteral("Origem"), 110);
    grdReservas->AddColumn(QStringLiteral("DESTINO"), QStringLiteral("Destino"), 110);
    grdReservas->AddColumn(QStringLiteral("RESERVAVIAGEM_DISTANCIA"), QStringLiteral("KM"), 50);
    grdReservas->AddColumn(QStringLiteral("RESERVAVIAGEM_VALOR"), QStringLiteral("Valor"), 70);
    grdReservas->AddColumn(QStringLiteral("VEIC_PLACA"), QStringLiteral("Placa"), 70);
    grdReservas->AddColumn(QStringLiteral("VEIC_DESCRICAO"), QStringLiteral("Veículo"), 100);
    grdReservas->SetReadOnly(true);
    grdReservas->SetOptions((grdReservas->Options() | dgRowSelect) & ~dgEditing);
    btnExportar =
        vcl::Make<TButton>(this, QStringLiteral("btnExportar"), QStringLiteral("Exportar p/ Excel"), {8, 440, 180, 32});

    OnShow = [this](TObject*) { Localiza(); };
    // Text in the box opens the vehicle search with what was typed so far, and the box then takes
    // the text of the vehicle found. An emptied box goes back to all vehicles.
    edtVeiculo->OnChange = [this](TObject*) {
        if (programando_) return;
        // Without the flag, the SetText and SetChecked calls below would enter these handlers
        // again and open the search a second time.
        programando_ = true;
        if (edtVeiculo->Text().isEmpty()) {
            Veiculo = -1;
            cbTodos->SetChecked(true);
        } else {
            TcadBuscaVeiculoF busca(nullptr, db_);
            busca.suiEdit1->SetText(edtVeiculo->Text());
            busca.ShowModal();
            Veiculo = busca.VehicleCode;
            // A search closed without a vehicle empties the box, so typed text never stays there
            // without a code behind it.
            edtVeiculo->SetText(Veiculo > 0 ? busca.VehicleText : QString());
            cbTodos->SetChecked(false);
        }
        // The flag is dropped once the controls agree, and a single search follows.
        programando_ = false;
        Localiza();
    };
    // A click drops the chosen vehicle whether the box was ticked or unticked.
    cbTodos->OnClick = [this](TObject*) {
        if (programando_) return;
        programando_ = true;
        edtVeiculo->SetText(QString());
        Veiculo = -1;
        programando_ = false;
        Localiza();
    };
    cbAntigas->OnClick = [this](TObject*) {
        if (!programando_) Localiza();
    };
    cbOrdenar->OnClick = [this](TObject*) {
        if (!programando_) Localiza();
    };
    grdReservas->OnDblClick = [this](TObject*) { Escolhe(); };
    grdReservas->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            Escolhe();
        }
    };
    btnExportar->OnClick = [this](TObject* s) { btnExportarClick(s); };
    DoCreate();
}

// The data source refers to the query, so it goes first.
TpesqReservasViagemF::~TpesqReservasViagemF()
{
    delete dsReservas;
    delete qryReservas;
}

void TpesqReservasViagemF::Localiza()
{
    qryReservas->Close();
    qryReservas->SQL.Clear();
    qryReservas->SQL.Add(cadReservaViagemRules::ListSql());
    // A condition that is always true, so that each optional one below can start with "and",
    // whichever of them are present.
    qryReservas->SQL.Add(QStringLiteral("where 1=1"));
    if (Veiculo > 0) qryReservas->SQL.Add(QStringLiteral("and cad_reservaviagem.veic_codigo=:pVeiculo"));
    if (!cbAntigas->Checked())
        qryReservas->SQL.Add(QStringLiteral("and cad_reservaviagem.reservaviagem_dtretorno>=:pHoje"));
    // The order has to be added after the conditions. By vehicle, the plate separates vehicles
    // with the same description and the departure sorts within each.
    qryReservas->SQL.Add(
        cbOrdenar->Checked()
            ? QStringLiteral("order by cad_veic.veic_descricao,cad_veic.veic_placa,reservaviagem_dtsaida")
            : QStringLiteral("order by reservaviagem_dtsaida"));
    // The parameters are set under the same tests that added their markers, as a name missing from
    // the SQL cannot be bound. The two pairs of tests must be changed together.
    if (Veiculo > 0) qryReservas->ParamByName(QStringLiteral("pVeiculo")).SetAsInteger(Veiculo);
    // Only the day is compared: at 14:30 on 10/05 the limit is 10/05 at 00:00, so a trip returning
    // on 10/05 is still listed and one of 09/05 is not.
    if (!cbAntigas->Checked()) qryReservas->ParamByName(QStringLiteral("pHoje")).SetAsDateTime(rtl::DateOf(Now()));
    qryReservas->Open();
    // With the focus in the grid, Enter picks the current reservation at once. The test covers
    // calls made while the grid cannot take focus.
    if (grdReservas->CanFocus()) grdReservas->SetFocus();
}

// Serves both double click and Enter, and does nothing on an empty list, so the form stays open.
void TpesqReservasViagemF::Escolhe()
{
    if (!qryReservas->Active() || qryReservas->IsEmpty()) return;
    Escolhida = qryReservas->FieldByName(QStringLiteral("RESERVAVIAGEM_CODIGO"))->AsInteger();
    SetModalResult(mrOk);
    Close();
}

// Writes what the grid lists, with the same columns, filter and order, and returns true only when
// the file was saved.
bool TpesqReservasViagemF::ExportTo(const QString& path)
{
    win::TWorkbook book;
    book.Created = WorkbookCreated;
    // The grid's columns: the fields' names over their texts, the rows from row 2.
    const int columns = grdReservas->ColumnCount();
    for (int c = 0; c < columns; ++c) {
        const QString field = grdReservas->Columns(c)->FieldName();
        // Grid columns count from 0 and sheet columns from 1, so column 0 goes to cell (1, 1).
        book.SetCell(1, c + 1, field);
    }
    // With a closed query the workbook holds the headings alone.
    if (qryReservas->Active()) {
        int row = 2;
        // The loop moves the grid's own query, so the user's current row is lost; afterwards the
        // first row is made current.
        for (qryReservas->First(); !qryReservas->Eof(); qryReservas->Next(), ++row)
            for (int c = 0; c < columns; ++c)
                book.SetCell(row, c + 1, qryReservas->FieldByName(grdReservas->Columns(c)->FieldName())->AsString());
        qryReservas->First();
    }
    book.AutoFit();
    QString error;
    // The folder is created if missing. Its result is not tested, because a folder that could not
    // be made shows up as a failed save below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!book.SaveToFile(path, &error)) {
        MessageDlg(error, mtError, {mbOK});
        return false;
    }
    return true;
}

void TpesqReservasViagemF::btnExportarClick(TObject*)
{
    // The name is fixed, so each export goes to the same path.
    const QString path = win::MapPath(QStringLiteral("c:\\rivurudi\\Reservas de Veículos MIRAV.xlsx"));
    // The workbook is opened only after a successful save; on failure ExportTo has already shown
    // the error.
    if (ExportTo(path) && OpenWorkbook) OpenWorkbook(path);
}
