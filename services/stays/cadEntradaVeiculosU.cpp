/*
 * Builds the vehicle entry screen in its constructor, fills it from the clock or from a stored
 * entry, and gives the typed values to EntradaVeiculosRules to save. Data comes in through
 * ShowEntry, which loads a TEntry that Fill spreads over the boxes, and goes out through Collect,
 * whose result btnSalvarClick passes to EV::Save. Customer and Earlier are the shared state: the
 * lookup sets Customer, leaving the customer box uses it to offer earlier entries, and Earlier
 * holds the chosen one while it is copied. EditMode and EditSale must be set before the form is
 * shown, since OnShow reads them.
 */
#include "services/stays/cadEntradaVeiculosU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "people/PeopleCommon.h"
#include "people/cadBuscaClienteU.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/cadPlacasEncontradasU.h"

namespace EV = EntradaVeiculosRules;

namespace {

// In a Qt format MM is the month and mm the minute, so the case matters: 5 March 2024, 14:07 shows
// as 05/03/2024 14:07.
const QString kDateTimeFormat = QStringLiteral("dd/MM/yyyy hh:mm");

// An invalid moment becomes an empty box, which ReadMoment turns back into an invalid moment on
// saving.
QString Moment(const QDateTime& d) { return d.isValid() ? d.toString(kDateTimeFormat) : QString(); }

// As the date and time boxes see it: no digits, or only the "00:00" they show when entered empty.
bool Blank(const QString& text)
{
    // Keeping just the digits lets the separators of a date box count as nothing typed: "  /  /
    // 00:00" leaves "0000" and is blank, "05/03/2024 00:00" leaves twelve digits and is not.
    QString digits;
    for (const QChar c : text)
        if (c.isDigit()) digits += c;
    return digits.isEmpty() || digits == QLatin1String("0000");
}

// A date-time field as the station writes it; empty for a blank field, EConvertError otherwise.
QDateTime ReadMoment(const QString& text)
{
    if (Blank(text)) return QDateTime();
    rtl::TDateTime v = 0;
    // The exception is caught in btnSalvarClick, which shows its message and leaves the screen
    // open with nothing written.
    if (!rtl::TryStrToDateTime(text.trimmed(), v))
        throw rtl::EConvertError(QStringLiteral("'%1' não é uma data e hora válida").arg(text.trimmed()));
    return rtl::DateTimeToQDateTime(v);
}

QTime ReadTime(const QString& text)
{
    // A box showing "00:00" reads as no time, by the rule in Blank.
    if (Blank(text)) return QTime();
    const QTime t = QTime::fromString(text.trimmed(), QStringLiteral("hh:mm"));
    if (!t.isValid()) throw rtl::EConvertError(QStringLiteral("'%1' não é uma hora válida").arg(text.trimmed()));
    return t;
}

// A text that is not in the list gives index -1, as in the VCL, and leaves the box without a
// selection.
void Pick(TComboBox* c, const QString& text) { c->SetItemIndex(int(c->Items().IndexOf(text))); }

} // namespace

// The session is read once, when the form is made; a caller may put another in the public member
// before the save uses it.
TcadEntradaVeiculosF::TcadEntradaVeiculosF(QWidget* owner, TDatabase* db)
    : TForm(owner), Session(EV::CurrentSession()), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("cadEntradaVeiculosF"));
    SetCaption(QStringLiteral("Entrada de Veículos"));
    SetPosition(poScreenCenter);
    // The form sees keys before the focused control, so F4 saves from any box.
    SetKeyPreview(true);

    const vcl::TLabels label(this, 18);
    // The caption sits at y and the box 18 below it. A maxLength of 0 means no limit, as in the
    // VCL.
    auto edit = [this, &label](const char* name, const QString& caption, int x, int y, int w, int maxLength) {
        label(caption, x, y, w);
        auto* e = new TEdit(this);
        e->SetName(QLatin1String(name));
        e->SetCharCase(ecUpperCase);
        e->SetMaxLength(maxLength);
        e->SetBounds(x, y + 18, w, 24);
        return e;
    };
    auto typed = [this, &label](const char* name, const QString& caption, Tmiravtipo kind, int x, int y, int w) {
        label(caption, x, y, w);
        auto* e = new TFlatEdit(this);
        e->SetName(QLatin1String(name));
        e->SetMirav_Tipo(kind);
        // Whole numbers without padding, years with four digits.
        e->SetMirav_Casasdecimais(0);
        e->SetBounds(x, y + 18, w, 24);
        return e;
    };
    auto list = [this, &label](const char* name, const QString& caption, const QStringList& items, int x, int y,
                               int w) {
        if (!caption.isEmpty()) label(caption, x, y, w);
        auto* c = new TComboBox(this);
        c->SetName(QLatin1String(name));
        // The user can choose but not type, so Collect reads a listed value or an empty text.
        c->SetStyle(csDropDownList);
        for (const QString& i : items) c->Items().Add(i);
        c->SetBounds(x, y + 18, w, 24);
        return c;
    };
    const QStringList simNao{QStringLiteral("SIM"), QStringLiteral("NÃO")};

    edtCliente = edit("edtCliente", QStringLiteral("Cliente*:"), 10, 10, 420, 0);
    edtCliente->OnChange = [this](TObject* s) { edtClienteChange(s); };
    edtCliente->OnDblClick = [this](TObject*) { OpenLookup(); };
    // With the whole name selected, the next key replaces it and so starts a new lookup through
    // OnChange.
    edtCliente->OnClick = [this](TObject*) { edtCliente->SelectAll(); };
    edtCliente->OnExit = [this](TObject* s) { edtClienteExit(s); };
    edtCompanhia = edit("edtCompanhia", QStringLiteral("Companhia:"), 440, 10, 220, 60);
    edtVoo = typed("edtVoo", QStringLiteral("Vôo ida:"), Tmiravtipo::Hora, 670, 10, 80);
    edtPessoas = typed("edtPessoas", QStringLiteral("Qtde Pessoas Buscar:"), Tmiravtipo::Numero, 760, 10, 130);

    cbDeixouChave = list("cbDeixouChave", QStringLiteral("Deixou Chave:"), simNao, 10, 56, 90);
    edtPlaca = edit("edtPlaca", QStringLiteral("Placa:"), 110, 56, 120, 20);
    edtDtEntrada = typed("edtDtEntrada", QStringLiteral("Data Entrada*:"), Tmiravtipo::DataHora, 240, 56, 150);
    edtDtVolta = typed("edtDtVolta", QStringLiteral("Data Volta:"), Tmiravtipo::DataHora, 400, 56, 150);
    lblValor = label(EV::ScreenRateCaption(rtl::Currency(0)), 560, 56, 110);
    edtValor = new TFlatEdit(this);
    edtValor->SetName(QStringLiteral("edtValor"));
    edtValor->SetMirav_Tipo(Tmiravtipo::Moeda);
    edtValor->SetMirav_Value(0);
    edtValor->SetBounds(560, 74, 110, 24);
    // The box may already have an exit handler; it is kept and runs first, and the caption is
    // refreshed after it.
    auto rateExit = edtValor->OnExit;
    edtValor->OnExit = [this, rateExit](TObject* s) {
        if (rateExit) rateExit(s);
        edtValorExit(s);
    };
    edtVaga = typed("edtVaga", QStringLiteral("Nº Vaga:"), Tmiravtipo::Numero, 680, 56, 80);

    edtAutorizado = edit("edtAutorizado", QStringLiteral("Pessoa Autorizada Retirar Veículo:"), 10, 102, 300, 60);
    cbTipo = list("cbTipo", QStringLiteral("Tipo Veículo:"), EV::VehicleTypes(), 320, 102, 140);
    edtModelo = edit("edtModelo", QStringLiteral("Modelo:"), 470, 102, 200, 60);
    edtHodometro = typed("edtHodometro", QStringLiteral("Hodômetro:"), Tmiravtipo::Numero, 680, 102, 100);
    cbSeguro = list("cbSeguro", QStringLiteral("Seguro:"), simNao, 790, 102, 100);
    edtAno = typed("edtAno", QStringLiteral("Ano:"), Tmiravtipo::Numero, 10, 148, 70);
    edtCor = edit("edtCor", QStringLiteral("Cor:"), 90, 148, 140, 20);
    edtFabricante = edit("edtFabricante", QStringLiteral("Fabricante:"), 240, 148, 200, 60);

    // The checklist: one row per item under the grid's four headings.
    label(QStringLiteral("Descrição"), 10, 200, 230)->Font().SetStyle(fsBold);
    label(QStringLiteral("Item"), 245, 200, 230)->Font().SetStyle(fsBold);
    label(QStringLiteral("Existente"), 480, 200, 150)->Font().SetStyle(fsBold);
    label(QStringLiteral("Observações"), 635, 200, 255)->Font().SetStyle(fsBold);
    // The group name is shown on the first row of its group only, which relies on the checklist
    // keeping the items of a group together.
    QString group;
    for (int i = 0; i < EV::kItems; ++i) {
        const EV::TItemInfo& info = EV::Checklist()[size_t(i)];
        const int y = 218 + i * 26;
        label(info.Group == group ? QString() : info.Group, 10, y + 4, 230);
        group = info.Group;
        label(info.Item, 245, y + 4, 230);
        // The list helper places its box 18 below the y it gets, hence y - 18: the second row has
        // y = 244, passes 226 and lands on 244 beside its label.
        TComboBox* c = list(QStringLiteral("cbExistente%1").arg(info.Code).toLatin1().constData(), QString(),
                            EV::States(), 480, y - 18, 150);
        // These defaults stand for a new entry, as ShowEntry does not touch the checklist unless
        // it loads one.
        Pick(c, info.Default);
        // Both arrays are indexed by position in the checklist, not by the item's code; Fill and
        // Collect use the same index.
        cbExistente[size_t(i)] = c;
        auto* o = new TEdit(this);
        o->SetName(QStringLiteral("edtObs%1").arg(info.Code));
        o->SetCharCase(ecUpperCase);
        o->SetMaxLength(150);
        o->SetBounds(635, y, 255, 24);
        edtObsItem[size_t(i)] = o;
    }
    label(QStringLiteral("Observações:"), 10, 534, 200);
    mmObs = new TMemo(this);
    mmObs->SetName(QStringLiteral("mmObs"));
    mmObs->SetMaxLength(5000);
    mmObs->SetBounds(10, 552, 880, 64);
    // Works on typed keys; text that Fill puts in keeps its case.
    mmObs->OnKeyPress = [](TObject*, QChar& k) { k = k.toUpper(); };
    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("F4 - SALVAR"));
    btnSalvar->SetBounds(750, 626, 140, 30);
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };

    Pick(cbTipo, QStringLiteral("CARRO"));
    Pick(cbSeguro, QStringLiteral("SIM"));
    // Leaves the question unanswered, which Collect reads as an empty text and not as "NÃO".
    cbDeixouChave->SetItemIndex(-1);
    OnShow = [this](TObject*) {
        // A sale set by the caller wins; with EditSale at -1 or 0 the one in EV::Request() is
        // taken.
        if (EditMode) EditSale = EditSale > 0 ? EditSale : EV::Request().Sale;
        ShowEntry();
        edtCliente->SetFocus();
    };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    SetClientSize(900, 666);
    // Comes last, once the controls and handlers are in place.
    DoCreate();
}

QDateTime TcadEntradaVeiculosF::Clock() const { return Now ? Now() : QDateTime::currentDateTime(); }

void TcadEntradaVeiculosF::SetCustomer(int code, const QString& name)
{
    Customer = code;
    // SetText fires OnChange, which would open the lookup again; the flag makes edtClienteChange
    // stop after the hint.
    settingCustomer_ = true;
    edtCliente->SetText(name);
    settingCustomer_ = false;
    edtCliente->SetHint(edtCliente->Text());
}

void TcadEntradaVeiculosF::ShowEntry()
{
    // The plain new entry. Both dates are set to the current moment each time this runs, also when
    // edtClienteExit calls it.
    if (!EditMode && Earlier <= 0) {
        const QDateTime now = Clock();
        edtDtEntrada->SetText(Moment(now));
        edtDtVolta->SetText(Moment(now));
        Pick(cbTipo, QStringLiteral("CARRO"));
        return;
    }
    // Edit mode loads the sale being corrected, otherwise the one to copy. When nothing is found
    // the boxes stay as they are.
    const std::optional<EV::TEntry> e = EV::Load(*db_, EditMode ? EditSale : Earlier);
    if (e) Fill(*e, EditMode);
}

void TcadEntradaVeiculosF::Fill(const EV::TEntry& e, bool edit)
{
    SetCustomer(e.Customer, e.CustomerName);
    // Company, dates, rate and flight belong to one visit, so a copied entry leaves them alone and
    // brings the vehicle and the fields below.
    if (edit) {
        edtCompanhia->SetText(e.Companhia);
        edtDtEntrada->SetText(Moment(e.Entrada));
        edtDtVolta->SetText(Moment(e.Volta));
        edtValor->SetMirav_Value(e.Rate.ToDouble());
        // Setting the value from code does not run the exit handler, so the caption is set here as
        // well.
        lblValor->SetCaption(EV::ScreenRateCaption(e.Rate));
        edtVoo->SetText(e.Voo.isValid() ? e.Voo.toString(QStringLiteral("hh:mm")) : QString());
    }
    // A space number of 0 means none and shows as an empty box.
    edtVaga->SetText(e.Vaga != 0 ? QString::number(e.Vaga) : QString());
    edtAutorizado->SetText(e.Autorizado);
    Pick(cbTipo, e.Tipo);
    edtFabricante->SetText(e.Fabricante);
    edtModelo->SetText(e.Modelo);
    edtPlaca->SetText(e.Placa);
    edtAno->SetText(e.Ano);
    edtCor->SetText(e.Cor);
    // An entry without an odometer reading leaves the present text in the box.
    if (!e.Hodometro.isEmpty()) edtHodometro->SetText(e.Hodometro);
    Pick(cbSeguro, e.Seguro);
    for (int i = 0; i < EV::kItems; ++i) {
        Pick(cbExistente[size_t(i)], e.Checks[size_t(i)].State);
        edtObsItem[size_t(i)]->SetText(e.Checks[size_t(i)].Obs);
    }
    mmObs->SetText(e.Obs);
    edtPessoas->SetText(e.Pessoas);
    if (e.DeixouChave.isEmpty()) cbDeixouChave->SetItemIndex(-1);
    else Pick(cbDeixouChave, e.DeixouChave);
}

void TcadEntradaVeiculosF::OpenLookup()
{
    TcadBuscaClienteF lookup(nullptr, db_);
    lookup.suiEdit1->SetText(edtCliente->Text());
    lookup.ShowModal();
    // Any negative code becomes -1, so leaving the lookup without a choice clears both the
    // customer and the box.
    const int chosen = lookup.CustomerCode >= 0 ? lookup.CustomerCode : -1;
    SetCustomer(chosen, chosen >= 0 ? lookup.TradeName.isEmpty() ? lookup.CustomerName : lookup.TradeName : QString());
    // The lookup leaves Enter to the grid; the screen takes it back and moves on.
    if (dadosF) dadosF->KeepEnterKey = false;
    // Moving on makes the customer box lose focus and so runs edtClienteExit, which needs the
    // Customer set above.
    SelectNext(edtCliente, true, true);
}

void TcadEntradaVeiculosF::edtClienteChange(TObject*)
{
    edtCliente->SetHint(edtCliente->Text());
    if (settingCustomer_) return;
    OpenLookup();
}

void TcadEntradaVeiculosF::edtClienteExit(TObject*)
{
    // An entry being corrected keeps its own vehicle, so no earlier one is offered.
    if (EditMode) return;
    // The list opens from a count of 2; with 0 or 1, or without a customer, the screen goes on as
    // a plain new entry.
    if (Customer <= 0 || EV::EarlierEntries(*db_, Customer) < 2) {
        Earlier = -1;
        ShowEntry();
        return;
    }
    TcadPlacasEncontradasF found(nullptr, db_);
    found.Customer = Customer;
    found.ShowModal();
    if (found.ChosenSale > 0) {
        // Earlier is set just long enough for ShowEntry to copy that sale, then goes back to -1 so
        // that a later call does not copy it again.
        Earlier = found.ChosenSale;
        ShowEntry();
        edtCompanhia->SetFocus();
        Earlier = -1;
        return;
    }
    edtPlaca->SetFocus();
}

void TcadEntradaVeiculosF::edtValorExit(TObject*)
{
    edtValor->UpdateValue();
    lblValor->SetCaption(EV::ScreenRateCaption(rtl::Currency(edtValor->Mirav_Value())));
}

// Throws EConvertError on a date or time that cannot be read, so callers need a handler around it.
EV::TEntry TcadEntradaVeiculosF::Collect() const
{
    EV::TEntry e;
    // Sale 0 marks an entry that is not a correction.
    e.Sale = EditMode ? EditSale : 0;
    e.Customer = Customer;
    e.Companhia = edtCompanhia->Text();
    e.Autorizado = edtAutorizado->Text();
    e.Tipo = cbTipo->Text();
    e.Fabricante = edtFabricante->Text();
    e.Modelo = edtModelo->Text();
    e.Placa = edtPlaca->Text();
    e.Cor = edtCor->Text();
    e.Seguro = cbSeguro->Text();
    e.DeixouChave = cbDeixouChave->Text();
    e.Ano = edtAno->Text();
    e.Hodometro = edtHodometro->Text();
    e.Pessoas = edtPessoas->Text();
    e.Voo = ReadTime(edtVoo->Text());
    e.Entrada = ReadMoment(edtDtEntrada->Text());
    e.Volta = ReadMoment(edtDtVolta->Text());
    // F4 can save while the cursor is still in the rate box, before its exit handler has run, so
    // the typed text is taken over here.
    edtValor->UpdateValue();
    // Currency keeps four decimal places; the rate is brought to whole cents.
    e.Rate = rtl::RoundCents(rtl::Currency(edtValor->Mirav_Value()));
    edtVaga->UpdateValue();
    e.Vaga = int(edtVaga->Mirav_Value());
    e.Obs = mmObs->Text();
    for (int i = 0; i < EV::kItems; ++i)
        e.Checks[size_t(i)] = {cbExistente[size_t(i)]->Text(), edtObsItem[size_t(i)]->Text()};
    return e;
}

void TcadEntradaVeiculosF::btnSalvarClick(TObject*)
{
    // The name alone is not enough: a customer code above 0, as the lookup sets it, is needed too.
    if (edtCliente->Text().trimmed().isEmpty() || Customer <= 0) {
        MessageDlg(QStringLiteral("Favor informar um cliente!"), mtInformation, {mbOK});
        edtValor->SetFocus();
        return;
    }
    if (Blank(edtDtEntrada->Text())) {
        MessageDlg(QStringLiteral("Favor informar a data de entrada!"), mtInformation, {mbOK});
        edtDtEntrada->SetFocus();
        return;
    }
    // Covers both reading the boxes and writing. On failure SavedSale keeps its earlier value and
    // the user can correct and save again.
    try {
        EV::TEntry e = Collect();
        SavedSale = EV::Save(*db_, e, Session);
    } catch (const std::exception& x) {
        // The library's own exceptions carry a QString message; others give plain bytes, read as
        // UTF-8.
        const auto* r = dynamic_cast<const rtl::Exception*>(&x);
        MessageDlg(r ? r->Message() : QString::fromUtf8(x.what()), mtError, {mbOK});
        return;
    }
    // Set after a successful save, so whoever opened the screen can tell it from a plain close.
    SetModalResult(mrOk);
    Close();
}

void TcadEntradaVeiculosF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // Leaves Alt+F4 to the system, which closes the window.
    if (Shift.Contains(ssAlt)) return;
    if (Key == VK_F4) {
        // Marks the key as used, so a focused combo box does not also drop its list on F4.
        Key = 0;
        btnSalvarClick(btnSalvar);
    }
}
