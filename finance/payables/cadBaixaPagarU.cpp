#include "finance/payables/cadBaixaPagarU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "finance/payables/PayablesScreens.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"

#include <QTimer>
#include <cmath>

namespace R = cadBaixaPagarRules;
namespace G = cadBaixaPagarGrava;
using rtl::Currency;

namespace {

constexpr int kAltura = 370;      // the change section hidden
constexpr int kAlturaTroco = 575; // shown

QString Money(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }
Currency Amount(TEdit* e) { return FuncoesU::AmountFromText(e->Text()); }

TLabel* PgLabel(QWidget* parent, const QString& text, int x, int y, int w = 110)
{
    auto* l = new TLabel(parent);
    l->SetCaption(text);
    l->SetBounds(x, y, w, 16);
    return l;
}

TEdit* PgBox(QWidget* parent, const char* name, const QString& caption, int x, int y, int w = 110, bool readOnly = false)
{
    PgLabel(parent, caption, x, y, w);
    auto* e = new TEdit(parent);
    e->SetName(QLatin1String(name));
    e->SetBounds(x, y + 17, w, 24);
    e->SetReadOnly(readOnly);
    e->SetAlignment(taRightJustify);
    return e;
}

TComboBox* PgList(QWidget* parent, const char* name, int x, int y, int w)
{
    auto* c = new TComboBox(parent);
    c->SetName(QLatin1String(name));
    c->SetStyle(csDropDownList);
    c->SetBounds(x, y, w, 24);
    return c;
}

} // namespace

TcadBaixaPagarF::TcadBaixaPagarF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadBaixaPagarF"));
    SetCaption(QStringLiteral("Baixar Parcela a Pagar"));
    SetClientSize(640, kAltura);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    Build();
    OnShow = [this](TObject*) { FormShow(); };
    OnClose = [this](TObject*, TCloseAction&) {
        // Cheques entered on a screen closed without confirming never reach CHEQUES.
        if (!Settled) ChequesPagos = ChequesTroco = {};
    };
    DoCreate();
}

TcadBaixaPagarF::~TcadBaixaPagarF() = default;

rtl::TDateTime TcadBaixaPagarF::Now() const { return Clock ? Clock() : rtl::Now(); }

void TcadBaixaPagarF::Build()
{
    edtVencimento = PgBox(this, "edtVencimento", QStringLiteral("Vencimento"), 10, 8, 100, true);
    edtDtPgto = PgBox(this, "edtDtPgto", QStringLiteral("Dt. Pgto*"), 120, 8, 140);
    edtDias = PgBox(this, "edtDias", QStringLiteral("Dias Venc."), 270, 8, 70, true);
    edtVlParcela = PgBox(this, "edtVlParcela", QStringLiteral("Vlr. Parcela"), 350, 8, 90, true);
    edtJuros = PgBox(this, "edtJuros", QStringLiteral("Juros"), 450, 8, 80);
    edtDesconto = PgBox(this, "edtDesconto", QStringLiteral("Desconto"), 540, 8, 90);
    edtPagar = PgBox(this, "edtPagar", QStringLiteral("Vlr. Pagar"), 10, 56, 110, true);
    edtPagar->setStyleSheet(QStringLiteral("border: 2px solid red;"));
    PgLabel(this, QStringLiteral("Usu.Pagou*"), 130, 56);
    cbUsuario = PgList(this, "cbUsuario", 130, 73, 150);
    PgLabel(this, QStringLiteral("Caixa*"), 290, 56);
    cbCaixa = PgList(this, "cbCaixa", 290, 73, 70);
    chkCaixa = new TCheckBox(this);
    chkCaixa->SetName(QStringLiteral("chkCaixa"));
    chkCaixa->SetCaption(QStringLiteral("Caixa"));
    chkCaixa->SetBounds(370, 75, 70, 20);
    chkCaixa->SetChecked(true);
    lblDebito = PgLabel(this, QString(), 10, 104, 620);

    PgLabel(this, QStringLiteral("PAGAMENTO DINHEIRO / CARTÃO"), 10, 126, 300);
    edtDinheiro = PgBox(this, "edtDinheiro", QStringLiteral("Dinheiro*"), 10, 146, 100);
    edtBanco = PgBox(this, "edtBanco", QStringLiteral("Cartão/Deposito"), 120, 146, 100);
    lblTipo = PgLabel(this, QStringLiteral("Tipo*"), 230, 146, 150);
    cbTipo = PgList(this, "cbTipo", 230, 163, 150);
    cbTipo->Items().AddStrings(R::Kinds());
    lblParcelas = PgLabel(this, QStringLiteral("Parcelas*"), 390, 146, 70);
    edtParcelas = new TEdit(this);
    edtParcelas->SetName(QStringLiteral("edtParcelas"));
    edtParcelas->SetBounds(390, 163, 60, 24);
    edtCredito = PgBox(this, "edtCredito", QStringLiteral("Crédito Cliente"), 460, 146, 100);
    lblConta = PgLabel(this, QStringLiteral("Conta Bancária*:"), 10, 194, 150);
    cbConta = PgList(this, "cbConta", 10, 211, 500);
    lblCredito = PgLabel(this, QString(), 460, 192, 170);
    edtTotalCheque = PgBox(this, "edtTotalCheque", QStringLiteral("Total Cheque"), 520, 194, 110, true);

    PgLabel(this, QStringLiteral("Pago:"), 10, 250, 50);
    lblPago = PgLabel(this, QStringLiteral("0,00"), 60, 250, 100);
    PgLabel(this, QStringLiteral("Troco:"), 170, 250, 50);
    lblTroco = PgLabel(this, QStringLiteral("0,00"), 220, 250, 100);
    PgLabel(this, QStringLiteral("Restante:"), 330, 250, 70);
    lblRestante = PgLabel(this, QStringLiteral("0,00"), 400, 250, 100);

    PgLabel(this, QStringLiteral("TROCO"), 10, 300, 100);
    edtTrocoDinheiro = PgBox(this, "edtTrocoDinheiro", QStringLiteral("Dinheiro*"), 10, 320, 100);
    edtTrocoCredito = PgBox(this, "edtTrocoCredito", QStringLiteral("Crédito"), 120, 320, 100);
    edtTrocoCheque = PgBox(this, "edtTrocoCheque", QStringLiteral("Total Cheque"), 230, 320, 100, true);
    PgLabel(this, QStringLiteral("Total Troco:"), 340, 337, 90);
    lblTotalTroco = PgLabel(this, QStringLiteral("0,00"), 430, 337, 100);

    btnBaixar = new TButton(this);
    btnBaixar->SetName(QStringLiteral("btnBaixar"));
    btnBaixar->SetCaption(QStringLiteral("&BAIXAR"));
    btnCancelar = new TButton(this);
    btnCancelar->SetName(QStringLiteral("btnCancelar"));
    btnCancelar->SetCaption(QStringLiteral("&CANCELAR"));
    btnBaixar->SetBounds(390, 306, 115, 36);
    btnCancelar->SetBounds(515, 306, 115, 36);
    btnBaixar->OnClick = [this](TObject*) { Confirm(); };
    btnCancelar->OnClick = [this](TObject*) { Close(); };

    for (TEdit* e : {edtJuros, edtDesconto, edtCredito, edtTrocoDinheiro}) e->OnExit = [this](TObject*) { Calcula(); };
    edtTrocoCredito->OnExit = [this](TObject*) {
        if (edtTrocoCredito->Text().trimmed().isEmpty()) edtTrocoDinheiro->SetText(Money(Currency()));
        Calcula();
    };
    edtDinheiro->OnExit = [this](TObject*) {
        ReadBoxes();
        bool regra = false;
        const R::TBancoVisivel b = R::CashLeft(Valores, cbTipo->Text(), regra);
        if (regra) BankControls(b);
        WriteBoxes();
        Calcula();
    };
    edtBanco->OnExit = [this](TObject*) {
        ReadBoxes();
        BankControls(R::BankLeft(Valores, cbTipo->Text(), edtBanco->Text().trimmed().isEmpty()));
        WriteBoxes();
        Calcula();
    };
    cbTipo->OnChange = [this](TObject*) {
        const R::TTipo t = R::KindRules(cbTipo->Text());
        if (t.Alterar) {
            lblParcelas->SetCaption(t.ParcelasLegenda);
            lblParcelas->Font().SetColor(t.ParcelasAzul ? clBlue : clWindowText);
            edtParcelas->SetEnabled(t.ParcelasHabilitado);
            edtParcelas->SetText(QString::number(t.Parcelas));
        }
        for (QWidget* w : {static_cast<QWidget*>(lblParcelas), static_cast<QWidget*>(edtParcelas), static_cast<QWidget*>(lblConta),
                           static_cast<QWidget*>(cbConta)})
            w->setVisible(t.Conta);
    };
    cbUsuario->OnChange = [this](TObject*) { DebitLine(); };
    BankControls({});
}

void TcadBaixaPagarF::BankControls(const R::TBancoVisivel& b)
{
    lblTipo->SetVisible(b.Tipo);
    cbTipo->SetVisible(b.Tipo);
    for (QWidget* w : {static_cast<QWidget*>(lblParcelas), static_cast<QWidget*>(edtParcelas), static_cast<QWidget*>(lblConta),
                       static_cast<QWidget*>(cbConta)})
        w->setVisible(b.Conta);
}

void TcadBaixaPagarF::ReadBoxes()
{
    Valores.Juros = Amount(edtJuros);
    Valores.Desconto = Amount(edtDesconto);
    Valores.Dinheiro = Amount(edtDinheiro);
    Valores.Banco = Amount(edtBanco);
    Valores.CredCli = Amount(edtCredito);
    Valores.TrocoDinheiro = Amount(edtTrocoDinheiro);
    Valores.TrocoCredito = Amount(edtTrocoCredito);
}

void TcadBaixaPagarF::WriteBoxes()
{
    edtJuros->SetText(Money(Valores.Juros));
    edtDesconto->SetText(Money(Valores.Desconto));
    edtPagar->SetText(Money(Valores.Receber));
    edtDinheiro->SetText(Money(Valores.Dinheiro));
    edtBanco->SetText(Money(Valores.Banco));
    edtCredito->SetText(Money(Valores.CredCli));
    edtTotalCheque->SetText(Money(Valores.Cheque));
    edtTrocoDinheiro->SetText(Money(Valores.TrocoDinheiro));
    edtTrocoCredito->SetText(Money(Valores.TrocoCredito));
    edtTrocoCheque->SetText(Money(Valores.TrocoCheque));
}

void TcadBaixaPagarF::Calcula()
{
    ReadBoxes();
    R::TContexto c;
    c.Base = BaseAmount;
    for (const ChequesRules::TCheque& x : ChequesPagos.Rows) c.ChequesPagos << x.Valor;
    for (const ChequesRules::TCheque& x : ChequesTroco.Rows) c.ChequesTroco << x.Valor;
    c.SecaoTrocoVisivel = secaoTroco_;
    Ultimo = R::Calcula(Valores, c);
    if (Ultimo.ApagarChequesTroco) ChequesTroco = {};
    if (Ultimo.SecaoTroco != secaoTroco_) {
        secaoTroco_ = Ultimo.SecaoTroco;
        SetClientSize(640, secaoTroco_ ? kAlturaTroco : kAltura);
        const int top = secaoTroco_ ? 522 : 306;
        btnBaixar->SetBounds(390, top, 115, 36);
        btnCancelar->SetBounds(515, top, 115, 36);
    }
    for (QWidget* w : {static_cast<QWidget*>(edtTrocoDinheiro), static_cast<QWidget*>(edtTrocoCredito),
                       static_cast<QWidget*>(edtTrocoCheque), static_cast<QWidget*>(lblTotalTroco)})
        w->setVisible(secaoTroco_);
    edtDias->Font().SetColor(DiasAtraso >= 1 ? clRed : clWindowText);
    WriteBoxes();
    lblPago->SetCaption(Ultimo.PagoTexto);
    lblTroco->SetCaption(Ultimo.TrocoTexto);
    lblRestante->SetCaption(Ultimo.RestanteTexto);
    lblTotalTroco->SetCaption(Ultimo.TotalTrocoTexto);
}

void TcadBaixaPagarF::DebitLine()
{
    const int i = cbUsuario->ItemIndex();
    const QString login = i >= 0 ? cbUsuario->Items()[i] : QString();
    bool open = false;
    if (dadosF && i >= 0) {
        const int logged = dadosF->UserCode;
        dadosF->UserCode = users_.value(i);
        try {
            dadosF->qryCaixaAberto->Close();
            dadosF->qryCaixaAberto->Open();
            open = !dadosF->qryCaixaAberto->IsEmpty();
            dadosF->qryCaixaAberto->Close();
        } catch (const std::exception&) {
            open = false; // a station without a register number has no open shift
        }
        dadosF->UserCode = logged;
    }
    lblDebito->SetCaption(R::DebitLine(open, dadosF ? dadosF->ClosingRegister : -1, login));
}

void TcadBaixaPagarF::Load()
{
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS ORDER BY LOGIN"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        users_ << q.Fields(0)->AsInteger();
        cbUsuario->Items().Add(q.Fields(1)->AsString());
    }
    q.Close();
    q.SQL.SetText(QStringLiteral("SELECT ECF_CODIGO, ECF_NRCAIXA FROM CAD_ECF ORDER BY ECF_NRCAIXA"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        registers_ << q.Fields(0)->AsInteger();
        cbCaixa->Items().Add(QStringLiteral("%1").arg(q.Fields(1)->AsInteger(), 2, 10, QLatin1Char('0')));
    }
    q.Close();
    q.SQL.SetText(QStringLiteral("SELECT c.COD_CONTAS_EMPRESA, b.BANCO, c.TITULAR, c.AGENCIA, c.DIGITO, c.CONTA, c.DIGITO2 "
                                 "FROM CONTAS_EMPRESAS c JOIN BANCOS b ON b.COD_BANCO = c.COD_BANCO ORDER BY b.BANCO"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        auto s = [&](const char* n) { return q.FieldByName(QLatin1String(n))->AsString(); };
        QString text = s("BANCO") + QStringLiteral(" - ") + s("TITULAR") + QStringLiteral(" - AG:") + s("AGENCIA");
        if (!s("DIGITO").trimmed().isEmpty()) text += QStringLiteral(" DÍG:") + s("DIGITO");
        text += QStringLiteral(" CONTA:") + s("CONTA") + QStringLiteral(" DÍG:") + s("DIGITO2");
        accounts_ << q.Fields(0)->AsInteger();
        cbConta->Items().Add(text);
    }
    q.Close();
    if (accounts_.size() == 1 && !AlterationMode) cbConta->SetItemIndex(0);
    if (Instalments.isEmpty()) return;
    q.SQL.SetText(QStringLiteral("SELECT DT_VENCIMENTO, DESCRICAO, COD_CLIENTE, ECF_CODIGO FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = :pChave"));
    q.ParamByName(QStringLiteral("pChave")).SetAsInteger(Instalments.first().Chave);
    q.Open();
    if (q.IsEmpty()) return;
    vencimento_ = q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsDateTime();
    descricao_ = q.Fields(1)->AsString();
    cliente_ = q.Fields(2)->IsNull() ? -1 : q.Fields(2)->AsInteger();
    const int ecf = q.Fields(3)->IsNull() ? 0 : q.Fields(3)->AsInteger();
    if (ecf > 0) cbCaixa->SetItemIndex(registers_.indexOf(ecf));
}

void TcadBaixaPagarF::FormShow()
{
    Load();
    if (dadosF) {
        const QVariant fech = db_->QueryValue(QStringLiteral("SELECT FIRST 1 ECF_CODIGO_FECHAMENTO FROM CAD_ECF "
                                                             "WHERE ECF_CODIGO_FECHAMENTO > 0 ORDER BY ECF_CODIGO_FECHAMENTO"));
        dadosF->ClosingRegister = fech.isValid() && !fech.isNull() ? fech.toInt() : -1;
        cbUsuario->SetItemIndex(users_.indexOf(dadosF->UserCode));
        if (cbCaixa->ItemIndex() < 0 && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
            cbCaixa->SetItemIndex(registers_.indexOf(dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger()));
    }
    DebitLine();
    edtVencimento->SetText(vencimento_ != 0 ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), vencimento_) : QString());
    edtDias->SetText(QString::number(DiasAtraso));
    edtVlParcela->SetText(rtl::FormatCurr(QStringLiteral("##,###,###0.00"), BaseAmount));
    if (DtPagamento == 0) DtPagamento = OpenedFromConsole ? Now() : (vencimento_ > 0 ? std::floor(vencimento_) : std::floor(Now())) + rtl::TimeOf(Now());
    edtDtPgto->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), DtPagamento));
    R::TContexto c;
    c.Base = BaseAmount;
    R::Calcula(Valores, c);
    if (!AlterationMode && !(Valores.Cheque > Currency())) Valores.Dinheiro = Valores.Receber;
    Valores.CredCli = Currency();
    Valores.TrocoCredito = Currency();
    const double credito = cliente_ > 0 ? db_->QueryValue(QStringLiteral("SELECT COALESCE(CLI_CREDITO_PAGAR, 0) FROM CLIENTES WHERE "
                                                                         "COD_CLIENTE = ?"),
                                                          {cliente_})
                                              .toDouble()
                                        : 0.0;
    const R::TCredito k = R::ApplyCredit(Valores, Currency(credito));
    edtCredito->SetEnabled(k.Habilitado);
    lblCredito->SetCaption(k.Legenda);
    lblCredito->SetVisible(k.Habilitado);
    WriteBoxes();
    Calcula();
    if (AutoConfirm) {
        DtPagamento = (vencimento_ > 0 ? std::floor(vencimento_) : std::floor(Now())) + rtl::TimeOf(Now());
        edtDtPgto->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), DtPagamento));
        Confirm();
        QTimer::singleShot(100, this, [this] { Close(); });
        return;
    }
    if (edtDinheiro->Enabled()) edtDinheiro->SetFocus();
    edtDinheiro->SelectAll();
}

void TcadBaixaPagarF::Confirm()
{
    auto ask = [this](const QString& m) { return Ask ? Ask(m) : MessageDlg(m, mtConfirmation, {mbYes, mbNo}) == mrYes; };
    auto tell = [this](const QString& m) {
        if (Tell) Tell(m);
        else MessageDlg(m, mtInformation, {mbOK});
    };
    Calcula();
    const QDateTime typed = QDateTime::fromString(edtDtPgto->Text().trimmed(), QStringLiteral("dd/MM/yyyy HH:mm"));
    if (typed.isValid()) DtPagamento = rtl::QDateTimeToDateTime(typed);
    const int usuario = cbUsuario->ItemIndex() >= 0 ? users_.value(cbUsuario->ItemIndex()) : 0;
    if (usuario <= 0) {
        tell(R::kSemUsuario);
        cbUsuario->SetFocus();
        return;
    }
    const int ano = rtl::DateTimeToQDateTime(DtPagamento).date().year();
    if (ano != rtl::DateTimeToQDateTime(Now()).date().year() && !ask(R::YearQuestion(ano))) return;
    R::TChecagem ch;
    ch.Usuario = usuario;
    ch.Pago = Ultimo.Pago;
    ch.Restante = Ultimo.Restante;
    ch.Troco = Ultimo.Troco;
    ch.TotalTroco = Ultimo.TotalTroco;
    ch.Banco = Valores.Banco;
    ch.Base = BaseAmount;
    ch.Juros = Valores.Juros;
    ch.Desconto = Valores.Desconto;
    ch.Tipo = cbTipo->ItemIndex() >= 0 ? cbTipo->Text() : QString();
    ch.ContaTexto = cbConta->ItemIndex() >= 0 ? cbConta->Text() : QString();
    const R::TVeredito v = R::Check(ch);
    if (v.Parar) {
        tell(v.Mensagem);
        TEdit* foco = v.Foco == R::TFoco::Dinheiro        ? edtDinheiro
                      : v.Foco == R::TFoco::TrocoDinheiro ? edtTrocoDinheiro
                      : v.Foco == R::TFoco::Desconto      ? edtDesconto
                                                          : nullptr;
        if (foco) foco->SetFocus();
        else if (v.Foco == R::TFoco::Tipo) cbTipo->SetFocus();
        else if (v.Foco == R::TFoco::Conta) cbConta->SetFocus();
        return;
    }
    if (v.PerguntarParcial && !ask(R::kParcial)) {
        edtDinheiro->SetFocus();
        return;
    }
    G::TBaixa b;
    b.Parcelas = Instalments;
    b.Console = OpenedFromConsole;
    b.Base = BaseAmount;
    b.Valores = Valores;
    b.Restante = Ultimo.Restante;
    b.Tipo = ch.Tipo;
    b.Conta = cbConta->ItemIndex() >= 0 ? accounts_.value(cbConta->ItemIndex()) : 0;
    b.ParcelasCartao = std::max(1, edtParcelas->Text().toInt());
    b.Caixa = chkCaixa->Checked();
    b.DtPagamento = DtPagamento;
    b.Usuario = usuario;
    b.Ecf = cbCaixa->ItemIndex() >= 0 ? registers_.value(cbCaixa->ItemIndex()) : 0;
    b.DiasAtraso = DiasAtraso;
    b.Alteracao = AlterationMode;
    b.PgtoCodigoAnterior = PreviousPaymentCode;
    b.ChequesPagos = ChequesPagos.Rows;
    b.ChequesTroco = ChequesTroco.Rows;
    G::TAmbiente a;
    if (dadosF) {
        a.UsuarioLogado = dadosF->UserCode;
        a.NomeUsuario = dadosF->UserLogin;
        a.CaixaGeral = dadosF->ClosingRegister;
    }
    G::TResultado r;
    try {
        r = G::Post(*db_, b, a);
    } catch (const rtl::Exception& e) {
        tell(e.Message());
        return;
    } catch (const std::exception& e) {
        tell(QString::fromUtf8(e.what()));
        return;
    }
    Settled = true;
    if (r.Restante > 0) tell(R::kRestanteGerado);
    tell(R::kBaixada);
    if (!AutoConfirm) SetModalResult(mrOk);
}

namespace cadBaixaPagarU {

void RegisterScreen()
{
    PrincipalScreens::Register(QStringLiteral("TcadBaixaPagarF"), [](TprincipalF&) {
        TcadBaixaPagarF form(nullptr);
        PayablesScreens::TSettlementRequest& p = PayablesScreens::SettlementRequest();
        SalesScreens::TSettlementRequest& s = SalesScreens::SettlementRequest();
        if (p.Key > 0) {
            form.OpenedFromEntryForm = p.OpenedFromEntryForm;
            form.AutoConfirm = p.AutoConfirm;
            form.BaseAmount = p.BaseAmount;
            form.Instalments = {{p.Key, p.BaseAmount}};
            form.DiasAtraso = p.DiasAtraso;
            form.DtPagamento = p.DtPagamento;
        } else if (s.RowKey > 0) {
            // The sale screen's purchase: its instalment with its amount, days late and department.
            form.BaseAmount = s.Amount;
            form.Instalments = {{s.RowKey, s.Amount}};
            form.DiasAtraso = s.DaysLate;
            form.Departamento = s.Department;
        } else {
            return;
        }
        p = {};
        s = {};
        form.ShowModal();
    });
}

} // namespace cadBaixaPagarU
