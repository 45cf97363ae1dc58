// The customer screen's CNPJ web lookup, fingerprint panel and installation variants.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "people/CadClientesU.h"
#include "people/ClientesDigitais.h"
#include "people/ConsultaCnpjRules.h"
#include "people/cadSleepU.h"
#include "people/relFichaClienteU.h"
#include "people/uCapturaEnviaTemplate.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>

namespace R = CadClientesRules;

namespace {

// Enables the button again however the handler ends.
struct TExtrasReenable {
    // Not owned: the button must outlive the guard, which is why the handlers use it on buttons of
    // the form itself.
    TButton* button;
    ~TExtrasReenable() { button->SetEnabled(true); }
};

// Row 0 is the heading, so item i goes to row i + 1: two templates make three rows, and an empty
// list leaves the heading alone.
void ExtrasFillGrid(TStringGrid* grid, const QList<ClientesDigitais::TTemplate>& list)
{
    grid->SetRowCount(list.size() + 1);
    for (int i = 0; i < list.size(); ++i) {
        grid->SetCells(0, i + 1, QString::number(list[i].User));
        grid->SetCells(1, i + 1, QString::number(list[i].Finger));
        grid->SetCells(2, i + 1, QString::number(list[i].Sample));
    }
}

} // namespace

// Must run before WireExtras, which assigns handlers to the buttons made here. btnImportar and
// btnDigitais already exist and are only placed.
void TCadClientesF::CreateExtras()
{
    QWidget* p = tsDados;
    auto button = [p](const QString& name, const QString& caption, int left, int top, int width, int height = 28) {
        return vcl::Make<TButton>(p, name, caption, {left, top, width, height});
    };
    btnImportar->SetBounds(96, 46, 64, 19);
    btnImportar->SetVisible(true);
    btnDigitais->SetBounds(830, 496, 140, 28);
    btnListarDigitais = button(QStringLiteral("btnListarDigitais"), QStringLiteral("Listar Digitais"), 830, 464, 140);
    btnRemoverDigitais =
        button(QStringLiteral("btnRemoverDigitais"), QStringLiteral("Remover digitais"), 830, 528, 140);
    auto grid = [p](const QString& name) {
        auto* g = new TStringGrid(p);
        g->SetName(name);
        g->SetColCount(3);
        g->SetRowCount(1);
        g->SetFixedRows(1);
        g->SetCells(0, 0, QStringLiteral("Usuário"));
        g->SetCells(1, 0, QStringLiteral("Dedo"));
        g->SetCells(2, 0, QStringLiteral("Amostra"));
        // Both grids take the same rectangle, so just one of them may be visible at a time.
        g->SetBounds(622, 492, 200, 62);
        return g;
    };
    gridDigitais = grid(QStringLiteral("gridDigitais"));
    // The zero width only hides the column: ExtrasFillGrid still writes the user there, so one
    // filler serves both grids.
    gridDigitais->SetColWidths(0, 0); // the user is the shown customer
    gridTodasDigitais = grid(QStringLiteral("gridTodasDigitais"));
    gridTodasDigitais->SetVisible(false);

    lblBiometria = new TLabel(p);
    lblBiometria->SetCaption(QStringLiteral("Digital Cadastrada:"));
    lblBiometria->SetBounds(830, 500, 124, 20);
    chkBiometria = new TDBCheckBox(p);
    chkBiometria->SetName(QStringLiteral("chkBiometria"));
    chkBiometria->SetDataSource(dsClientes);
    chkBiometria->SetDataField(QStringLiteral("CLI_BIOMETRIA"));
    chkBiometria->ValueChecked = QStringLiteral("1");
    chkBiometria->ValueUnchecked = QStringLiteral("0");
    chkBiometria->SetBounds(956, 500, 20, 20);
    // Display only: the box shows the stored flag, and ApplyExtrasState disables it again even
    // while the customer is being edited.
    chkBiometria->SetEnabled(false);
    btnCadastrarCatraca = button(QStringLiteral("btnCadastrarCatraca"), QStringLiteral("Cadastrar"), 830, 524, 140);
    // These share the place of the fingerprint buttons (top 500 and 524 against 496 and 528), so
    // they stay hidden until ApplyVariants finds the club variant and swaps the two sets.
    for (TControl* c : std::initializer_list<TControl*>{lblBiometria, chkBiometria, btnCadastrarCatraca})
        c->SetVisible(false);

    auto* tipo = new TLabel(p);
    tipo->SetCaption(QStringLiteral("Tipo Pgto"));
    tipo->SetBounds(454, 272, 0, 17);
    cbTipoPgto = new TDBComboBox(p);
    cbTipoPgto->SetName(QStringLiteral("cbTipoPgto"));
    cbTipoPgto->SetDataSource(dsClientes);
    cbTipoPgto->SetDataField(QStringLiteral("CLI_TIPOCOBRANCA"));
    for (const char* t :
         {"BOLETO", "CARTÃO", "CHEQUE", "DÉB.AUTOMÁTICO", "DEPÓSITO", "EM MÃOS", "GRÁTIS", "PERMUTA", "TRANSFERÊNCIA"})
        cbTipoPgto->Items().Add(QString::fromUtf8(t));
    cbTipoPgto->SetBounds(454, 289, 160, 23);

    lblRgProdutor = new TLabel(p);
    lblRgProdutor->SetCaption(QStringLiteral("R.G. Produtor Rural"));
    lblRgProdutor->SetBounds(780, 76, 0, 17);
    edRgProdutor = new TDBEdit(p);
    edRgProdutor->SetName(QStringLiteral("edRgProdutor"));
    edRgProdutor->SetDataSource(dsClientes);
    edRgProdutor->SetDataField(QStringLiteral("RG_PRODUTOR"));
    edRgProdutor->SetCharCase(ecUpperCase);
    edRgProdutor->SetBounds(882, 73, 100, 21);

    // The point of sale identifies customers from the same folder.
    FingerprintFolder = ClientesDigitais::StationIndexFolder(dadosF ? dadosF->ServerName : QString());
    CnpjCaBundle = FuncoesU::CaBundle();
    // Kept in a member so that ApplyExtrasState can test it at each state change without a query.
    // An empty address turns the lookup off: the button is disabled and its handler returns at
    // once.
    cnpjAddress_ =
        db_->QueryValue(
               QStringLiteral("SELECT FIRST 1 CNPJ_CONSULTA_ENDERECO FROM CONFIGURACOES ORDER BY COD_CONFIGURACAO"))
            .toString()
            .trimmed();
}

// To be called once, after CreateExtras: the dataset handlers below wrap the ones already
// assigned, so a second call would wrap them again and repeat their work.
void TCadClientesF::WireExtras()
{
    btnImportar->OnClick = [this](TObject* s) { Label131Click(s); };
    btnListarDigitais->OnClick = [this](TObject* s) { Label71DigitalClick(s); };
    btnDigitais->OnClick = [this](TObject* s) { Label69DigitalClick(s); };
    btnRemoverDigitais->OnClick = [this](TObject* s) { FlatButton2DigitalClick(s); };
    btnCadastrarCatraca->OnClick = [this](TObject* s) { FlatButton8Click(s); };
    WireFieldKeys();
    // A customer that becomes current shows its fingerprints.
    auto scrolled = tbClientes->AfterScroll;
    // The earlier handler runs first. Both grids are then cut to their heading before anything is
    // listed, so a customer without a code, or a folder without a database, does not show the
    // previous customer's fingerprints. club_ is read at each scroll, because ApplyVariants sets
    // it later.
    tbClientes->AfterScroll = [this, scrolled](TDataSet* ds) {
        if (scrolled) scrolled(ds);
        gridDigitais->SetRowCount(1);
        gridTodasDigitais->SetRowCount(1);
        if (!club_ && CurrentCode() > 0) ListFingerprints();
    }; // The producer's registration opens with the producer box.
    auto changed = dsClientes->OnDataChange;
    // The field is null when the whole record changes, not one column; the test for it must come
    // before its name is read.
    dsClientes->OnDataChange = [this, changed](TDataSource* ds, TField* f) {
        if (changed) changed(ds, f);
        if (f && f->FieldName() == QLatin1String("PRODUTOR_SN")) ApplyExtrasState();
    };
}

// At the show: the club variant's panel, filters and holder column.
void TCadClientesF::ApplyVariants()
{
    // Without the main data module the variant is asked for company 0. The layout changes go one
    // way: nothing here restores the normal one.
    club_ = R::VariantOn(*db_, R::TVariant::Club, dadosF ? dadosF->CompanyCode : 0);
    if (!club_) return;
    cbFiltro->Items().Clear();
    for (const char* f : {"Todos", "Sócios", "Dependentes", "Fornecedores"})
        cbFiltro->Items().Add(QString::fromUtf8(f));
    cbFiltro->SetItemIndex(0);
    // The fingerprint set must go, as the club's controls occupy the same area.
    for (TControl* c :
         std::initializer_list<TControl*>{btnListarDigitais, btnDigitais, btnRemoverDigitais, gridDigitais})
        c->SetVisible(false);
    for (TControl* c : std::initializer_list<TControl*>{lblBiometria, chkBiometria, btnCadastrarCatraca})
        c->SetVisible(true);
    gridBusca->ClearColumns();
    gridBusca->AddColumn(QStringLiteral("COD_CLIENTE"), QStringLiteral("Código"), 60);
    gridBusca->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Razão / Nome"), 240);
    gridBusca->AddColumn(QStringLiteral("TITULAR"), QStringLiteral("Titular"), 220);
    gridBusca->AddColumn(QStringLiteral("CLI_STATUS"), QStringLiteral("Status"), 60);
    gridBusca->AddColumn(QStringLiteral("CPF_CNPJ"), QStringLiteral("CPF / CNPJ"), 110);
}

// Works everything out from the current state, so it can run again after any change of mode, row
// or producer box.
void TCadClientesF::ApplyExtrasState()
{
    const bool editing = Editing();
    // Active is tested first, so no field is looked up on a closed table, which counts as "not a
    // producer".
    const bool producer = tbClientes->Active() &&
                          tbClientes->FieldByName(QStringLiteral("PRODUTOR_SN"))->AsString() == QLatin1String("S");
    // The box needs both edit mode and a producer, while its label needs just the producer: a
    // producer being viewed shows a normal label beside a disabled box.
    edRgProdutor->SetEnabled(editing && producer);
    lblRgProdutor->SetEnabled(producer);
    ApplyLineOfBusiness();
    btnImportar->SetEnabled(editing && !cnpjAddress_.isEmpty());
    btnCadastrarCatraca->SetEnabled(editing);
    chkBiometria->SetEnabled(false);
}

// ---- Field keys ----------------------------------------------------------------------------

void TCadClientesF::WireFieldKeys()
{
    // Drop-down lists: Delete empties the column, Escape goes back; the text shows as a hint.
    auto listKeys = [this](TControl* list, const QString& column) {
        list->SetShowHint(true);
        list->OnMouseEnter = [list](TObject*) {
            // The hint is taken as the mouse enters, so it follows the selection. A control that
            // is not a combo box keeps its own hint.
            if (auto* combo = qobject_cast<QComboBox*>(list->Widget())) list->SetHint(combo->currentText());
        };
        list->OnKeyDown = [this, list, column](TObject*, Word& key, TShiftState) {
            // Outside edit mode Delete is not consumed and goes on to the control; the column is
            // cleared only when the row can be changed. Setting the key to 0 stops the control
            // from handling it as well.
            if (key == VK_DELETE && Editing()) {
                key = 0;
                tbClientes->FieldByName(column)->Clear();
            } else if (key == VK_ESCAPE) {
                key = 0;
                // False walks the tab order backwards.
                SelectNext(list, false);
            }
        };
    };
    listKeys(cbPessoa, QStringLiteral("TIPO_CLIENTE"));
    listKeys(cbPais, QStringLiteral("COD_PAIS"));
    listKeys(cbEstado, QStringLiteral("COD_ESTADO"));
    listKeys(cbCidade, QStringLiteral("COD_IBGE"));
    listKeys(cbDepartamento, QStringLiteral("COD_DEPARTAMENTO"));
    listKeys(cbGrupo, QStringLiteral("GRUPOCLI_CODIGO"));
    listKeys(cbParentesco, QStringLiteral("PARENTESCO_CODIGO"));
    listKeys(cbTipoPgto, QStringLiteral("CLI_TIPOCOBRANCA"));
    listKeys(cbStatus, QStringLiteral("CLI_STATUS"));
    // Status: Enter to the name, Escape to the supplier box.
    auto statusKeys = cbStatus->OnKeyDown;
    // Takes Enter and Escape itself and passes other keys to the list handler, so Delete still
    // empties the column. It relies on listKeys having run for this list first: a later call would
    // replace this handler and lose the two jumps.
    cbStatus->OnKeyDown = [this, statusKeys](TObject* s, Word& key, TShiftState sh) {
        if (key == VK_RETURN) {
            key = 0;
            edNome->SetFocus();
        } else if (key == VK_ESCAPE) {
            key = 0;
            chkFornecedor->SetFocus();
        } else {
            statusKeys(s, key, sh);
        }
    };
    // A click of "&Bloquear vendas" runs the role rules too, as the role boxes do.
    chkBloquear->OnClick = [this](TObject*) {
        // Queued, so the rules run once the click has been fully handled and control is back in
        // the event loop. Having the form as context drops the call if the form is destroyed
        // before then.
        QMetaObject::invokeMethod(
            this, [this] { RoleClick(chkBloquear); }, Qt::QueuedConnection);
    };
    // The code field: Enter to the name, Escape back.
    edCodigo->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) {
            key = 0;
            edNome->SetFocus();
        } else if (key == VK_ESCAPE) {
            key = 0;
            SelectNext(edCodigo, false);
        }
    };
    // Dates: a click selects the text; Delete, or Backspace on an empty date, empties it and
    // moves on (as the spouse's date of the tab does).
    for (TDBEdit* date : {edDtNascimento, edVencCartao}) {
        date->OnClick = [date](TObject*) { date->SelectAll(); };
        date->OnKeyDown = [this, date](TObject*, Word& key, TShiftState) {
            // While viewing, keys pass through untouched and the date stays.
            if (!Editing()) return;
            // Backspace on a filled date deletes one character as usual; on a null one it acts
            // like Delete. The field pointer is tested first, since an unbound box has none.
            if (key != VK_DELETE && !(key == VK_BACK && date->Field() && date->Field()->IsNull())) return;
            key = 0;
            tbClientes->FieldByName(date->DataField())->Clear();
            SelectNext(date, true);
        };
    }
}

// Hotels: seller, income and monthly limit (and a person's activity code) are not used.
void TCadClientesF::ApplyLineOfBusiness()
{
    if (lineOfBusiness_ != QStringLiteral("HOTEL")) return;
    // Anything other than "JURÍDICA" counts as a person, an empty type included.
    const bool person = tbClientes->Active() && tbClientes->FieldByName(QStringLiteral("TIPO_CLIENTE"))->AsString() !=
                                                    QStringLiteral("JURÍDICA");
    const QList<QPair<TControl*, QString>> fields = {
        {edVendedor, QStringLiteral("Vendedor que o atende")},
        {edRenda, QStringLiteral("Renda:")},
        {edLimite, QStringLiteral("Limite de Crédito")},
        {edCnae, QStringLiteral("CNAE")},
    };
    for (const auto& [control, caption] : fields) {
        // Seller, income and limit are off for both types; CNAE is off just for a person. With
        // "JURÍDICA", person is false, so for edCnae both halves are false and it stays on.
        const bool off = control != edCnae || person;
        if (auto* bound = dynamic_cast<TDBEdit*>(control)) {
            const QString column = control == edRenda    ? QStringLiteral("CLI_RENDA_MENSAL")
                                   : control == edLimite ? QStringLiteral("CLI_VL_LIMITE_MENSAL")
                                                         : QStringLiteral("COD_CNAE");
            // Unbinding leaves the box with no column to show or write. The binding is touched
            // only when it differs from the wanted state, as this runs at each ApplyExtrasState;
            // turning CNAE on again gives it back COD_CNAE.
            if (off != bound->DataField().isEmpty()) bound->SetDataField(off ? QString() : column);
        }
        control->SetTabStop(!off);
        // Labels are found by their exact caption, so a caption changed on the form must be
        // changed in the table above too, or its colour stops following the field.
        for (TLabel* l : tsDados->findChildren<TLabel*>())
            if (l->Caption() == caption) l->Font().SetColor(off ? clGray : clBlack);
    }
}

// ---- The CNPJ web lookup -------------------------------------------------------------------

void TCadClientesF::Label131Click(TObject*)
{
    if (!Editing() || cnpjAddress_.isEmpty()) return;
    btnImportar->SetEnabled(false);
    TExtrasReenable enable{btnImportar};
    // Moves text still being typed into the row, so the CPF_CNPJ read next is the number on
    // screen.
    dsClientes->NotifyUpdateData();
    const ConsultaCnpjRules::TLookup lookup = ConsultaCnpjRules::Fetch(
        cnpjAddress_, tbClientes->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString(), CnpjCaBundle);
    // A failed lookup ends here, before a column has been touched.
    if (!lookup.Error.isEmpty()) {
        ShowMessage(lookup.Error);
        return;
    }
    cadSleepU::Wait(this, QStringLiteral("Consultando dados..."), 5);
    // A null value empties its column and others overwrite what was there. The row is not posted
    // here: the user can still correct or cancel what was filled in.
    for (const auto& [column, value] : ConsultaCnpjRules::FillColumns(lookup.Values, *db_, *tbClientes)) {
        TField* f = tbClientes->FieldByName(column);
        if (value.isNull()) f->Clear();
        else f->SetValue(value);
    }
    // The phone box is set by hand from the column just filled.
    edTelefone->SetText(tbClientes->FieldByName(QStringLiteral("TELEFONE_RESIDENCIAL"))->AsString());
    // The municipality list of the state now shown.
    if (cbEstado->OnExit) cbEstado->OnExit(cbEstado);
    // The state registration question is an extra: without its address the handler ends with the
    // filled data in place.
    if (sintegraAddress_.isEmpty()) return;
    if (MessageDlg(QStringLiteral("Deja Consultar a Inscrição Estadual no Sintegra?"), mtConfirmation, {mbYes, mbNo}) ==
        mrYes)
        win::ShellExecute(QStringLiteral("open"), sintegraAddress_);
}

// ---- Fingerprints --------------------------------------------------------------------------

void TCadClientesF::ListFingerprints()
{
    ClientesDigitais::TFingerprintFiles files(FingerprintFolder);
    // Without a database the grids are left as they are, so a caller that needs them empty cuts
    // them first, as the scroll handler does.
    if (!files.HasDatabase()) return;
    const QList<ClientesDigitais::TTemplate> all = files.ReadList();
    const int code = CurrentCode();
    QList<ClientesDigitais::TTemplate> mine;
    // Both grids come from one reading, so they agree. With users 7, 7 and 9 and customer 7, the
    // full grid gets three data rows and the customer's grid two.
    for (const auto& t : all)
        if (t.User == code) mine << t;
    ExtrasFillGrid(gridTodasDigitais, all);
    ExtrasFillGrid(gridDigitais, mine);
}

void TCadClientesF::Label71DigitalClick(TObject*)
{
    btnListarDigitais->SetEnabled(false);
    TExtrasReenable enable{btnListarDigitais};
    ListFingerprints();
}

void TCadClientesF::Label69DigitalClick(TObject*)
{
    btnDigitais->SetEnabled(false);
    TExtrasReenable enable{btnDigitais};
    // A new customer is stored first: its templates carry the code it keeps.
    if (tbClientes->State() == dsInsert) {
        TField* trade = tbClientes->FieldByName(QStringLiteral("FANTASIA"));
        // A trade name of spaces counts as empty and takes the customer's name before the save.
        if (trade->AsString().trimmed().isEmpty())
            trade->SetAsString(tbClientes->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString());
        // If the save fails, no template is recorded under a code that was never stored.
        if (!SaveSilently()) {
            ShowMessage(QStringLiteral("Tente Novamente!"));
            return;
        }
    }
    // Read after the save, because until then the row is still an insert.
    const int code = CurrentCode();
    if (code <= 0) return;
    ListFingerprints();
    ClientesDigitais::TFingerprintFiles files(FingerprintFolder);
    const QString failure = files.Enrol(code);
    // Listed again whether or not the enrolment worked, and before the message, so the grid is
    // already up to date behind it.
    ListFingerprints();
    if (!failure.isEmpty()) ShowMessage(failure);
}

void TCadClientesF::RemoveFingerprints(int code)
{
    // Without a current customer there is no owner to remove templates for, so the files are not
    // touched.
    if (code <= 0) return;
    ClientesDigitais::TFingerprintFiles files(FingerprintFolder);
    const QString failure = files.RemoveAll(code);
    ListFingerprints();
    if (!failure.isEmpty()) ShowMessage(failure);
}

void TCadClientesF::FlatButton2DigitalClick(TObject*) { RemoveFingerprints(CurrentCode()); }

// ---- Club variant: the access device ---------------------------------------------------------

void TCadClientesF::FlatButton8Click(TObject*)
{
    if (!Editing()) return;
    // The device gets the code the customer keeps: a new customer is stored first.
    if (tbClientes->State() == dsInsert && !SaveSilently()) return;
    const int code = CurrentCode();
    if (code <= 0) return;
    // Status 0 is written before the guard exists: if this write throws, there is no wait and
    // nothing is handed back. Once the guard is in place, every way out of the method goes through
    // it.
    R::SetTurnstileStatus(*db_, 0);
    // The club entrance takes the device back whatever happens in between.
    struct THandBack {
        TCadClientesF* f;
        ~THandBack()
        {
            // An exception leaving a destructor would end the program, so a failed wait or write
            // is shown as a message instead.
            try {
                cadSleepU::Wait(f, QStringLiteral("Reconectando catraca...."), 10);
                R::SetTurnstileStatus(*f->Database(), 1);
            } catch (const std::exception& e) {
                ShowMessage(QString::fromUtf8(e.what()));
            }
        }
    } handBack{this};
    cadSleepU::Wait(this, QStringLiteral("Desconectando catraca...."), 10);
    // Declared after the guard, so it is destroyed first: the capture form is gone before the
    // reconnection wait starts and status 1 is written.
    TfrmCapturaImagem capture(this);
    capture.CustomerRow = tbClientes;
    capture.DeviceAddress =
        db_->QueryValue(QStringLiteral("SELECT FIRST 1 CATRACA_ENDERECO FROM CONFIGURACOES ORDER BY COD_CONFIGURACAO"))
            .toString()
            .trimmed();
    capture.UserIsSupervisor = UserIsSupervisor;
    // The capture form receives the stored code through its text box, so this must come after the
    // save above.
    capture.edtMatricula->SetText(QString::number(code));
    capture.ShowModal();
}

// ---- Club variant: the membership contract ---------------------------------------------------

void TCadClientesF::PrintClubContract()
{
    // The row is written first, with the save's checks and effects, and stays in change state.
    if (!Editing()) {
        ShowMessage(QStringLiteral("O cadastro não está em edição."));
        return;
    }
    // Text still being typed in a focused control is moved to the row, so that the save and the
    // contract both include it.
    if (auto* field = QApplication::focusWidget(); field) dsClientes->NotifyUpdateData();
    // The save handler returns nothing, so its outcome comes back through this flag, which must be
    // cleared first or an earlier failure would stop the print. silentSave_ is on just for the
    // duration of the call.
    saveFailed_ = false;
    silentSave_ = true;
    btnSalvarClick(nullptr);
    silentSave_ = false;
    // Either a reported failure or a row no longer in edit state stops the print.
    if (saveFailed_ || !Editing()) return;

    // The opinion name, typed in upper case and kept for the next print.
    const QString proposal =
        db_->QueryValue(QStringLiteral("SELECT FIRST 1 PARECER FROM CONFIGURACOES ORDER BY COD_CONFIGURACAO"))
            .toString();
    QString opinion = proposal;
    // Cancelling puts the proposal back, whatever the dialog left in the variable, and without
    // changing its case.
    if (InputQuery(QStringLiteral("Atenção"), QStringLiteral("Parecer"), opinion)) opinion = opinion.toUpper();
    else opinion = proposal;
    // Only the stored copy is cut: an opinion of 70 characters prints whole in this contract, and
    // its first 60 become the next proposal.
    db_->ExecSQL(QStringLiteral("UPDATE CONFIGURACOES SET PARECER = ?"), {opinion.left(60)});

    auto text = [this](const char* column) {
        // A column the table lacks gives an empty text, so the contract prints a blank instead of
        // failing. DisplayText keeps the screen's format, as for dates.
        const TField* f = tbClientes->FindField(QLatin1String(column));
        return f ? f->DisplayText() : QString();
    };
    TFichaClienteDados d;
    d.Name = text("NOME_RAZAO");
    d.BirthDate = text("DT_NASCIMENTO");
    d.MaritalStatus = text("CLI_ESTADOCIVIL");
    // Taken from the drop-down, as the row itself holds the group's code; the municipality below
    // is read the same way.
    d.Category = cbGrupo->Text();
    d.Street = text("ENDERECO_RESIDENCIAL");
    d.Number = text("NR_RESIDENCIAL");
    d.Mobile = edCelular->Text();
    // A neighbourhood picked in the search box wins over the column; a chosen code of 0 or less
    // means none was picked.
    d.Neighbourhood = chosenNeighbourhood_ > 0 ? edBairroBusca->Text() : text("BAIRRO_RESIDENCIAL");
    d.Municipality = cbCidade->Text();
    d.Uf =
        db_->QueryValue(QStringLiteral("SELECT UF FROM ESTADOS WHERE COD_ESTADO = ?"), {text("COD_ESTADO")}).toString();
    d.Cep = text("CEP_RESIDENCIAL");
    d.Cpf = text("CPF_CNPJ");
    d.Rg = text("RG_IE");
    d.Email = text("EMAIL");
    d.Workplace = text("CLI_EMPRESA_TRABALHA");
    d.Profession = text("CLI_PROFISSAO");
    d.BusinessAddress = text("ENDERECO_EMPRESARIAL");
    d.BusinessPhone = text("TELEFONE_EMPRESARIAL");
    d.BusinessNeighbourhood = text("BAIRRO_EMPRESARIAL");
    d.BusinessCity = text("CIDADE_EMPRESARIAL");
    d.BusinessUf = text("UF_EMPRESARIAL");
    d.PaymentType = cbTipoPgto->Text();
    d.DueDay = text("CLI_DIAVENC");
    // Just the current account row is printed. With no account, the bank fields keep their
    // defaults.
    if (tbContas->Active() && !tbContas->IsEmpty()) {
        auto account = [this](const char* column) {
            const TField* f = tbContas->FindField(QLatin1String(column));
            return f ? f->AsString().trimmed() : QString();
        };
        d.Bank = account("NOME_BANCO");
        d.Branch = account("BANCOSCLI_AGENCIA");
        d.BranchDigit = account("BANCOSCLI_DIGITO");
        d.Account = account("BANCOSCLI_CONTA");
        d.AccountDigit = account("BANCOSCLI_DIGITO2");
        d.Holder = account("BANCOSCLI_TITULAR");
        d.HolderTaxId = account("BANCOSCLI_CPF_CNPJ");
    }
    // Reloaded first, so the contract lists the dependants as they are now. The loop leaves the
    // query past its last row.
    RefreshDependants();
    if (qryDependentes->Active())
        for (qryDependentes->First(); !qryDependentes->Eof(); qryDependentes->Next())
            d.Dependants.append({qryDependentes->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString(),
                                 qryDependentes->FieldByName(QStringLiteral("PARENTESCO_DESCRICAO"))->AsString(),
                                 qryDependentes->FieldByName(QStringLiteral("DT_NASCIMENTO"))->DisplayText(),
                                 qryDependentes->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString()});
    d.Notes = text("OBSERVACAO");
    d.Opinion = opinion;
    d.UserLogin = UserLogin;
    TQuery company(db_);
    company.SQL.Add(QStringLiteral("SELECT FIRST 1 FANTASIA, IMAGEM FROM EMPRESA"));
    // Without the main data module there is no company code, so the condition is left out and the
    // first company returned is used.
    if (dadosF) {
        company.SQL.Add(QStringLiteral("WHERE COD_EMPRESA = :pEmpresa"));
        company.ParamByName(QStringLiteral("pEmpresa")).SetAsInteger(dadosF->CompanyCode);
    }
    company.Open();
    if (!company.Eof()) {
        d.Club = company.FieldByName(QStringLiteral("FANTASIA"))->AsString().trimmed();
        const QString logo = company.FieldByName(QStringLiteral("IMAGEM"))->AsString().trimmed();
        // An empty logo is not mapped, so LogoFile keeps its default when there is no image.
        if (!logo.isEmpty()) d.LogoFile = win::MapPath(logo);
    }
    // Only "Sim" leaves the notes out; any other answer prints them. The notes are already in the
    // data either way, and the flag tells the contract what to do with them.
    const bool withoutNotes = MessageDlg(QStringLiteral("Imprimir sem observações?"), mtInformation, {mbYes, mbNo},
                                         QStringLiteral("Informação"),
                                         {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) == mrYes;
    TrelFichaClienteF contract(d, withoutNotes);
    // A ShowContract callback, when set, replaces the preview and must return false on failure, as
    // the preview does: the contract's error text is then shown.
    const bool shown = ShowContract ? ShowContract(contract) : contract.Preview();
    if (!shown) MessageDlg(contract.ErrorText(), mtError, {mbOK});
}

// ---- Photo-folder variant ------------------------------------------------------------------

bool TCadClientesF::PhotoNeedsEdit()
{
    // True tells the caller to stop, as the user has just been warned. Edit mode is tested first,
    // which spares the variant query.
    if (Editing() || !R::VariantOn(*db_, R::TVariant::PhotoFolder, dadosF ? dadosF->CompanyCode : 0)) return false;
    ShowMessage(QStringLiteral("Favor alterar para o modo de edição!"));
    return true;
}

void TCadClientesF::ApplyPhotoFolder(const QString& source)
{
    // Without the variant this does nothing, so callers need not test for it.
    if (!R::VariantOn(*db_, R::TVariant::PhotoFolder, dadosF ? dadosF->CompanyCode : 0)) return;
    const QString folder = R::PhotoFolder();
    // Only the last level is created: without its parents nothing is copied.
    if (!QDir(folder).exists() && !QDir().mkdir(folder)) return;
    // The name comes from the customer's code, so a new photo takes the place of the old one.
    const QString target = R::PhotoFolderFile(CurrentCode());
    // QFile::copy does not overwrite, so the old file has to go first or the previous photo would
    // stay. A customer without a photo yet simply has nothing to remove.
    QFile::remove(target);
    QFile::copy(source, target);
}
