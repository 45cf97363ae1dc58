/*
 * Runs the restaurant turnstile screen: the list of courtesy and free cards with its edit fields,
 * the two meal product codes, and the link to the device. Mode moves the card fields between
 * browsing, inserting and editing, and ShowMode derives captions and enabled controls from it.
 * Device events come in through Kernel1Registro: a card read is answered by ReadCard and kept in
 * LastCard, and the turn that follows hands LastCard to Turn. A turnstile has to be picked in
 * ComboBox2 before it can be connected. Closing hides the form, so its state outlives a visit.
 */
#include "leisure/access/cadCatracaRestauranteU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "leisure/access/cadEntradaClubeRules.h"
#include "leisure/access/cadEntradaClubeU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/devices/Kernel7x.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

// Set by RegisterScreens on the first opening and cleared by the destructor, so a non-null value
// means the form exists, though perhaps hidden.
TcadCatracaRestauranteF* cadCatracaRestauranteF = nullptr;

namespace {

namespace CR = cadCatracaRestauranteRules;

void Say(const QString& text)
{
    MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("Informação"), {{mbOK, QStringLiteral("&OK")}});
}

// True only for the Yes button; a dialog ended in another way counts as a no, so deleting and
// disconnecting need an explicit consent.
bool Ask(const QString& text)
{
    return MessageDlg(text, mtConfirmation, {mbYes, mbNo}, QStringLiteral("Confirmação"),
                      {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) == mrYes;
}

// A closed or empty dataset, an unknown column and a NULL all give an invalid QVariant, which
// callers turn into "" or 0 without testing for each case.
QVariant Column(TDataSet* ds, const char* name)
{
    if (!ds || !ds->Active() || ds->IsEmpty()) return {};
    TField* f = ds->FindField(QLatin1String(name));
    return f && !f->IsNull() ? f->Value() : QVariant();
}

// "12" gives 12, while an empty or non-numeric text such as "12a" gives a null, so clearing the
// field and saving passes on a null product code rather than 0.
QVariant CodeOf(TEdit* e)
{
    bool ok = false;
    const int v = e->Text().trimmed().toInt(&ok);
    return ok ? QVariant(v) : QVariant();
}

} // namespace

// Without `db` the form uses the application's shared database. The pointer may still be null
// here, but must not be once the form is shown, because FormShow dereferences it.
TcadCatracaRestauranteF::TcadCatracaRestauranteF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadCatracaRestauranteF"));
    SetCaption(QStringLiteral("Gerenciador de Catraca"));
    SetClientSize(760, 470);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    tbCadastro = new TQuery(db_);
    tbCadastro->Name = QStringLiteral("tbCadastro");
    tbCadastro->SQL.SetText(CR::CardsSql());
    dsCadastro = new TDataSource(tbCadastro);

    vcl::MakeLabel(this, QStringLiteral("Número da Comanda"), {12, 10, 150, 18});
    suiDBEdit3 = vcl::Make<TEdit>(this, QStringLiteral("suiDBEdit3"), {12, 30, 150, 24});
    suiDBEdit3->SetMaxLength(13);
    vcl::MakeLabel(this, QStringLiteral("Tipo"), {172, 10, 120, 18});
    suiComboBox3 = vcl::Make<TComboBox>(this, QStringLiteral("suiComboBox3"), {172, 30, 150, 24});
    suiComboBox3->SetStyle(csDropDownList);
    // The two texts are both what SaveCard receives and what dsCadastroDataChange looks up with
    // IndexOf; a changed spelling would leave existing cards with a blank type.
    suiComboBox3->Items().Add(QStringLiteral("CORTESIA"));
    suiComboBox3->Items().Add(QStringLiteral("LIVRE"));
    vcl::MakeLabel(this, QStringLiteral("Lista"), {12, 62, 150, 18});
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->setObjectName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(12, 82, 310, 300);
    suiDBGrid1->SetDataSource(dsCadastro);
    suiDBGrid1->SetOptions(dgTitles | dgIndicator | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->AddColumn(QStringLiteral("COMANDA_NUMERO"), QStringLiteral("Número"), 150);
    suiDBGrid1->AddColumn(QStringLiteral("COMANDA_TIPO"), QStringLiteral("Tipo"), 120);
    suiButton3 =
        vcl::Make<TButton>(this, QStringLiteral("suiButton3"), QStringLiteral("F2 - Cadastrar"), {12, 392, 100, 30});
    suiButton4 =
        vcl::Make<TButton>(this, QStringLiteral("suiButton4"), QStringLiteral("F3 - Excluir"), {117, 392, 100, 30});
    suiButton2 =
        vcl::Make<TButton>(this, QStringLiteral("suiButton2"), QStringLiteral("F4 - Alterar"), {222, 392, 100, 30});

    vcl::MakeLabel(this, QStringLiteral("Lado Catraca"), {340, 10, 120, 18});
    ComboBox1 = vcl::Make<TComboBox>(this, QStringLiteral("ComboBox1"), {340, 30, 110, 24});
    ComboBox1->SetStyle(csDropDownList);
    // The order matters: Kernel1Registro takes index 1 as the right side. Index 0 is preselected,
    // so there is a side even if the operator never touches the combo.
    ComboBox1->Items().Add(QStringLiteral("Esquerda"));
    ComboBox1->Items().Add(QStringLiteral("Direita"));
    ComboBox1->SetItemIndex(0);
    vcl::MakeLabel(this, QStringLiteral("Catraca"), {460, 10, 120, 18});
    ComboBox2 = vcl::Make<TComboBox>(this, QStringLiteral("ComboBox2"), {460, 30, 170, 24});
    ComboBox2->SetStyle(csDropDownList);
    FlatButton1 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton1"), QStringLiteral("Ativar Catraca"), {636, 27, 112, 30});
    vcl::MakeLabel(this, QStringLiteral("Log da Catraca"), {340, 62, 150, 18});
    Memo1 = vcl::Make<TMemo>(this, QStringLiteral("Memo1"), {340, 82, 408, 240});
    Memo1->SetReadOnly(true);
    vcl::MakeLabel(this, QStringLiteral("Código produto cortesia:"), {340, 334, 180, 18});
    suiDBEdit1 = vcl::Make<TEdit>(this, QStringLiteral("suiDBEdit1"), {530, 332, 100, 24});
    vcl::MakeLabel(this, QStringLiteral("Código produto convênio:"), {340, 364, 180, 18});
    suiDBEdit2 = vcl::Make<TEdit>(this, QStringLiteral("suiDBEdit2"), {530, 362, 100, 24});
    FlatButton2 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton2"), QStringLiteral("Salvar"), {636, 358, 112, 30});

    Kernel1 = new devices::kernel7x::TKernel();
    Kernel1->OnRegistro = [this](devices::kernel7x::TKernel*, int threadIndex) { Kernel1Registro(this, threadIndex); };

    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    // Moving through the list refreshes the edit fields and the buttons; the handler itself leaves
    // the fields alone outside Browse.
    tbCadastro->AfterScroll = [this](TDataSet*) { dsCadastroDataChange(); };
    // Enter goes from the courtesy code to the agreement code, and from there presses the save
    // button.
    suiDBEdit1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN && suiDBEdit2->CanFocus()) suiDBEdit2->SetFocus();
    };
    suiDBEdit2->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) FlatButton2->Click();
    };
    // The combo is enabled only while inserting or editing, so here suiButton2 is in its "Salvar"
    // role and Enter saves the card. Escape only returns to the number; it does not cancel.
    suiComboBox3->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_ESCAPE && suiDBEdit3->CanFocus()) suiDBEdit3->SetFocus();
        if (k == VK_RETURN) suiButton2->Click();
    };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // The query is still closed at this point, so ShowMode counts the list as empty and leaves
    // only "F2 - Cadastrar" enabled among the three card buttons.
    ShowMode();
    DoCreate();
}

// Both handlers capture `this`, so each is detached before its object is deleted; a late event
// would otherwise run on a half-destroyed form. The data source goes before the query it was built
// on.
TcadCatracaRestauranteF::~TcadCatracaRestauranteF()
{
    if (cadCatracaRestauranteF == this) cadCatracaRestauranteF = nullptr;
    Kernel1->OnRegistro = nullptr;
    delete Kernel1;
    delete dsCadastro;
    tbCadastro->AfterScroll = nullptr;
    delete tbCadastro;
}

// Clock, when set, replaces the system time for the meal records as well, since Context takes its
// time from here.
rtl::TDateTime TcadCatracaRestauranteF::Now() const { return Clock ? Clock() : rtl::Now(); }

// Runs at each showing, so cards, product codes and the turnstile address are read again. The
// combo is cleared first to keep the entry from being added twice; without an address in the
// settings it stays empty and no turnstile can be picked.
void TcadCatracaRestauranteF::FormShow(TObject*)
{
    OpenCards();
    const CR::TMealProducts p = CR::ReadMealProducts(*db_);
    suiDBEdit1->SetText(p.Courtesy.isNull() ? QString() : p.Courtesy.toString());
    suiDBEdit2->SetText(p.Agreement.isNull() ? QString() : p.Agreement.toString());
    ComboBox2->Items().Clear();
    const QString address =
        data::CachedValue(*db_, QStringLiteral("SELECT FIRST 1 CATRACA_ENDERECO FROM CONFIGURACOES"))
            .toString()
            .trimmed();
    if (!address.isEmpty()) ComboBox2->Items().Add(QStringLiteral("Catraca 1 - ") + address);
}

// Hides the form and keeps the object. The device is not disconnected here; the ".Close" entry
// registered below does that.
void TcadCatracaRestauranteF::FormClose(TObject*, TCloseAction& Action)
{
    Action = caHide;
    if (dadosF) dadosF->KeepEnterKey = false;
}

// F4 with Alt is left alone so that Alt+F4 keeps closing the window. A key whose button is enabled
// is set to 0 before the click, so it is not handled a second time; with a disabled button the key
// passes on.
void TcadCatracaRestauranteF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    TButton* button = nullptr;
    if (Key == VK_F2) button = suiButton3;
    if (Key == VK_F3) button = suiButton4;
    if (Key == VK_F4 && !Shift.Contains(ssAlt)) button = suiButton2;
    if (!button || !button->isEnabled()) return;
    Key = 0;
    button->Click();
}

// Closing and opening runs the query again, which is how a saved or deleted card shows up. A `key`
// above 0 puts the cursor back on that card. The last call brings fields and buttons up to date
// even if no scroll took place.
void TcadCatracaRestauranteF::OpenCards(int key)
{
    tbCadastro->Close();
    tbCadastro->Open();
    if (key > 0) tbCadastro->Locate(QStringLiteral("COMANDA_CODIGO"), key, {});
    dsCadastroDataChange();
}

// 0 when there is no current row, which is why callers test for a key above 0.
int TcadCatracaRestauranteF::CurrentKey() const { return Column(tbCadastro, "COMANDA_CODIGO").toInt(); }

// The same two buttons serve both phases: F4 alters or saves, F3 deletes or cancels. While
// browsing an empty list both are disabled; while inserting or editing both work and the grid is
// locked, so the cursor cannot leave the card being edited.
void TcadCatracaRestauranteF::ShowMode()
{
    const bool browsing = Mode == TMode::Browse;
    const bool empty = !tbCadastro->Active() || tbCadastro->IsEmpty();
    suiButton2->SetCaption(browsing ? QStringLiteral("F4 - Alterar") : QStringLiteral("F4 - Salvar"));
    suiButton4->SetCaption(browsing ? QStringLiteral("F3 - Excluir") : QStringLiteral("F3 - Cancelar"));
    suiButton3->SetEnabled(browsing);
    suiButton2->SetEnabled(!browsing || !empty);
    suiButton4->SetEnabled(!browsing || !empty);
    suiDBEdit3->SetEnabled(!browsing);
    suiComboBox3->SetEnabled(!browsing);
    suiDBGrid1->SetEnabled(browsing);
}

// Outside Browse the fields hold what the operator is typing and must not be overwritten by the
// row. A type missing from the combo gives index -1, a blank choice.
void TcadCatracaRestauranteF::dsCadastroDataChange()
{
    if (Mode == TMode::Browse) {
        suiDBEdit3->SetText(Column(tbCadastro, "COMANDA_NUMERO").toString().trimmed());
        suiComboBox3->SetItemIndex(
            suiComboBox3->Items().IndexOf(Column(tbCadastro, "COMANDA_TIPO").toString().trimmed()));
    }
    ShowMode();
}

void TcadCatracaRestauranteF::suiButton3Click(TObject*)
{
    // The courtesy and free cards give meals away: a supervisor keeps them.
    if (!AutorizaAcesso()) return;
    Mode = TMode::Insert;
    // Key 0 stands for a new card in both NumberTaken and SaveCard.
    editing_ = 0;
    suiDBEdit3->SetText(QString());
    suiComboBox3->SetItemIndex(-1);
    ShowMode();
    if (suiDBEdit3->CanFocus()) suiDBEdit3->SetFocus();
}

// First press, in Browse: asks for authorisation, remembers the key in editing_ and opens the
// fields. Second press, or the first after F2: validates and saves.
void TcadCatracaRestauranteF::suiButton2Click(TObject*)
{
    if (Mode == TMode::Browse) {
        if (CurrentKey() <= 0 || !AutorizaAcesso()) return;
        Mode = TMode::Edit;
        editing_ = CurrentKey();
        ShowMode();
        if (suiDBEdit3->CanFocus()) suiDBEdit3->SetFocus();
        return;
    }
    const QString number = suiDBEdit3->Text().trimmed();
    const QString type = suiComboBox3->Text().trimmed();
    if (number.isEmpty() || type.isEmpty()) {
        Say(QStringLiteral("Favor preencher os campos obrigatórios!"));
        if (number.isEmpty() && suiDBEdit3->CanFocus()) suiDBEdit3->SetFocus();
        else if (suiComboBox3->CanFocus()) suiComboBox3->SetFocus();
        return;
    }
    // editing_ is passed so that a card saved with its number unchanged does not count as its own
    // duplicate.
    if (CR::NumberTaken(*db_, number, editing_)) {
        Say(QStringLiteral("Comanda já cadastrada!"));
        if (suiDBEdit3->CanFocus()) suiDBEdit3->SetFocus();
        return;
    }
    // Stays 0 when the company dataset is closed or lacks the column.
    int consumer = 0;
    if (dadosF && dadosF->qryEmpresa && dadosF->qryEmpresa->Active())
        if (TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("EMPRESA_COD_CONSUMIDOR")))
            consumer = f->AsInteger();
    // Taken before Mode is reset, since the message and the next step depend on it. Mode must be
    // Browse before OpenCards, or the fields would keep the typed text and the buttons stay in
    // editing state.
    const bool inserting = Mode == TMode::Insert;
    const int key = CR::SaveCard(*db_, editing_, number, type, consumer);
    Mode = TMode::Browse;
    Say(inserting ? QStringLiteral("Salvo com sucesso!") : QStringLiteral("Alterado com sucesso!"));
    OpenCards(key);
    // After a new card the form goes straight on to the next one, asking for authorisation again
    // as any F2 does.
    if (inserting) suiButton3->Click();
}

void TcadCatracaRestauranteF::suiButton4Click(TObject*)
{
    // Cancelling: with Mode back in Browse, the refresh replaces the typed text by the current
    // row. It writes nothing and asks for no authorisation.
    if (Mode != TMode::Browse) {
        Mode = TMode::Browse;
        dsCadastroDataChange();
        return;
    }
    const int key = CurrentKey();
    if (key <= 0 || !AutorizaAcesso()) return;
    if (!Ask(QStringLiteral("Tem certeza que deseja Excluir?"))) return;
    if (!CR::DeleteCard(*db_, key)) {
        Say(QStringLiteral("Impossível excluir. Cadastro relacionado em outras telas!"));
        return;
    }
    Say(QStringLiteral("Excluído com sucesso!"));
    OpenCards();
}

void TcadCatracaRestauranteF::FlatButton2Click(TObject*)
{
    if (!AutorizaAcesso()) return;
    CR::SaveMealProducts(*db_, {CodeOf(suiDBEdit1), CodeOf(suiDBEdit2)});
    Say(QStringLiteral("Salvo com sucesso!"));
}

// Toggles the link: connected, it asks and then disconnects; otherwise it opens the selected
// turnstile.
void TcadCatracaRestauranteF::FlatButton1Click(TObject*)
{
    if (ComboBox2->ItemIndex() < 0) {
        Say(QStringLiteral("Favor selecionar uma catraca!"));
        Connected = false;
        return;
    }
    if (Connected) {
        if (!Ask(QStringLiteral("Tem certeza que deseja desativar catraca?"))) return;
        FlatButton1->SetCaption(QStringLiteral("Ativar Catraca"));
        Kernel1->Disconnect();
        Connected = false;
        return;
    }
    proAdicionaRelogioTcp();
}

void TcadCatracaRestauranteF::proAdicionaRelogioTcp()
{
    devices::kernel7x::SComConfig config;
    // "Catraca 1 - " is 12 characters long, so the address starts at character 13, where
    // DeviceAddress begins to cut. The prefix built in FormShow and that position have to change
    // together.
    config.Address = CR::DeviceAddress(ComboBox2->Text());
    config.Port = 3000;
    int device = 0;
    if (!Kernel1->OpenDevice(config, device)) {
        // A device that did not open is no turnstile served.
        Say(QStringLiteral("Falha ao conectar ao equipamento."));
        FlatButton1->SetCaption(QStringLiteral("Ativar Catraca"));
        Connected = false;
        return;
    }
    Kernel1->SetDeviceOption(device, 2);
    Kernel1->SetDeviceParameter(device, 0);
    // Connected and the caption change only after the device has opened, so the button offers to
    // deactivate only a link that was made.
    DeviceNumber = device;
    FlatButton1->SetCaption(QStringLiteral("Desativar Catraca"));
    Connected = true;
}

// Built anew for each turn, so Now is the moment of the turn and not of the card read. Without the
// shared data module just the time is filled in; a dataset that is closed or empty leaves its
// value null, or 0 for Consumer.
CR::TContext TcadCatracaRestauranteF::Context() const
{
    CR::TContext c;
    c.Now = Now();
    if (!dadosF) return c;
    c.User = dadosF->UserCode;
    auto value = [](TDataSet* ds, const char* field) -> QVariant {
        if (!ds || !ds->Active() || ds->IsEmpty()) return {};
        TField* f = ds->FindField(QLatin1String(field));
        return f && !f->IsNull() ? f->Value() : QVariant();
    };
    c.Consumer = value(dadosF->qryEmpresa, "EMPRESA_COD_CONSUMIDOR").toInt();
    c.Cfop = value(dadosF->qryEmpresa, "COD_CFOP");
    c.Cst = value(dadosF->qryEmpresa, "CST_VENDA");
    c.Ecf = value(dadosF->qryECF, "ECF_CODIGO");
    c.Department = value(dadosF->qryDepartamentos, "COD_DEPARTAMENTO");
    return c;
}

void TcadCatracaRestauranteF::Kernel1Registro(TObject*, int threadIndex)
{
    const devices::kernel7x::SRegistro event = Kernel1->ReadEvent(threadIndex);
    // Both sides must agree on the form of the number: "000123" becomes "123", as ReadCard expects
    // it.
    const QString card = FuncoesU::StripLeadingZeros(event.Card.trimmed());
    // Event 0 is a card read. ReadCard fills LastCard for the turn to come, and its reply tells
    // the device whether to refuse or to free the left or right side.
    if (event.Event == 0) {
        const CR::TReply reply = CR::ReadCard(*db_, card, ComboBox1->ItemIndex() == 1, LastCard);
        for (const QString& line : reply.Log) Memo1->Lines().Add(line);
        Kernel1->SendReply(threadIndex, {reply.Action, reply.Text, reply.Time});
        return;
    }
    // Event 4 is the arm turning. Turn consumes LastCard, so a second turn without a new read
    // writes no second meal. No reply is sent for it.
    if (event.Event == 4) {
        const CR::TTurn turn = CR::Turn(*db_, LastCard, Context());
        Memo1->Lines().Add(turn.Log);
        return;
    }
    // The remaining codes are logged in capitals with the card number, and get action 0, a
    // refusal. A code unknown to DeviceEventText has an empty name, so its line is just ": " and
    // the card.
    Memo1->Lines().Add(cadEntradaClubeRules::DeviceEventText(event.Event).toUpper() + QStringLiteral(": ") + card);
    Kernel1->SetEventValue(threadIndex, 1);
    Kernel1->SendReply(threadIndex, {0, QStringLiteral("Tempo Esgotado! TENTO NOVAMENTE!"), 7});
}

namespace cadCatracaRestauranteScreens {

// The first entry creates the form once, owned by the main window, and afterwards only brings it
// to the front. The second disconnects the device and does nothing if the form was never opened.
void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadCatracaRestauranteF"), [](TprincipalF& main) {
        if (!cadCatracaRestauranteF) cadCatracaRestauranteF = new TcadCatracaRestauranteF(&main);
        cadCatracaRestauranteF->Show();
        cadCatracaRestauranteF->raise();
    });
    PrincipalScreens::Register(QStringLiteral("TcadCatracaRestauranteF.Close"), [](TprincipalF&) {
        if (cadCatracaRestauranteF) cadCatracaRestauranteF->Kernel1->Disconnect();
    });
}

} // namespace cadCatracaRestauranteScreens
