#include "pos/cadChequesTerceirosU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/rvd/RvdValidador.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

namespace cadChequesTerceirosRules {

QString FormatDocument(const QString& text)
{
    const QString digits = FuncoesU::OnlyDigits(text);
    if (digits.isEmpty()) return QString();
    return digits.size() == 11 ? rvd::FormatarCPF(digits) : rvd::FormatarCNPJ(digits);
}

bool DocumentValid(const QString& formatted)
{
    const QString digits = FuncoesU::OnlyDigits(formatted);
    // Eleven or fourteen zeros pass the check digits, and name nobody.
    if (digits.count(QLatin1Char('0')) == digits.size()) return false;
    return digits.size() == 11 ? rvd::IsValidCPF(digits) : rvd::IsValidCNPJ(digits);
}

QString Refusal(const QString& text)
{
    return FuncoesU::OnlyDigits(text).size() == 11 ? QStringLiteral("C.P.F. Inválido!")
                                                   : QStringLiteral("C.N.P.J. Inválido!");
}

THolder FindHolder(TDatabase& db, const QString& formatted)
{
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("select first 1 clientes.nome_razao, municipios.nome_municipio, estados.uf from clientes "
                       "left join municipios on municipios.cod_ibge = clientes.cod_ibge "
                       "left join estados on estados.cod_estado = municipios.cod_estado "
                       "where clientes.cpf_cnpj = :pDocumento or clientes.cpf_cnpj = :pDigitos order by "
                       "clientes.cod_cliente"));
    q.ParamByName(QStringLiteral("pDocumento")).SetAsString(formatted);
    q.ParamByName(QStringLiteral("pDigitos")).SetAsString(FuncoesU::OnlyDigits(formatted));
    q.Open();
    THolder h;
    if (q.IsEmpty()) return h;
    h.Found = true;
    h.Name = q.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
    h.City = q.FieldByName(QStringLiteral("NOME_MUNICIPIO"))->AsString() + QStringLiteral(" - ") +
             q.FieldByName(QStringLiteral("UF"))->AsString();
    return h;
}

QString AddedTotal(const QString& total, rtl::Currency value)
{
    const rtl::Currency sum = FuncoesU::AmountFromText(total) + value;
    return rtl::FormatFloat(QStringLiteral("##,###,###0.00"), sum.ToDouble());
}

QString Missing(const ChequesRules::TCheque& c)
{
    if (c.NrCheque <= 0) return QStringLiteral("Informe o número do cheque!");
    if (c.Valor <= rtl::Currency()) return QStringLiteral("Informe o valor do cheque!");
    if (c.Predatado == 0) return QStringLiteral("Informe a data do cheque (Dt.Predatado)!");
    if (c.Titular.trimmed().isEmpty()) return QStringLiteral("Informe o titular do cheque!");
    if (c.Cidade.trimmed().isEmpty()) return QStringLiteral("Informe a cidade do cheque!");
    return QString();
}

} // namespace cadChequesTerceirosRules

namespace CTR = cadChequesTerceirosRules;

TcadChequesTerceirosF::TcadChequesTerceirosF(QWidget* owner, TLabel* chequeTotal, TDatabase* db)
    : TForm(owner), chequeTotal_(chequeTotal), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadChequesTerceirosF"));
    SetCaption(QStringLiteral("cadChequesTerceirosF"));
    SetClientSize(500, 400);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    auto label = [this](const QString& caption, int x, int y) {
        auto* l = new TLabel(this);
        l->SetCaption(caption);
        l->SetLeft(x);
        l->SetTop(y + 4);
        return l;
    };
    auto edit = [this](const char* name, int x, int y, int w) {
        return vcl::Make<TEdit>(this, QLatin1String(name), {x, y, w, 24});
    };
    auto date = [this](const char* name, int x, int y) {
        auto* e = new TMaskEdit(this);
        e->SetName(QLatin1String(name));
        e->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
        e->SetBounds(x, y, 100, 24);
        return e;
    };
    label(QStringLiteral("Banco......:"), 10, 10);
    edtBanco = edit("edtBanco", 130, 10, 80);
    label(QStringLiteral("Agência...:"), 10, 40);
    edtAgencia = edit("edtAgencia", 130, 40, 80);
    label(QStringLiteral("Dígito:"), 220, 40);
    edtAgenciaDigito = edit("edtAgenciaDigito", 280, 40, 40);
    label(QStringLiteral("Conta.......:"), 10, 70);
    edtConta = edit("edtConta", 130, 70, 120);
    label(QStringLiteral("Dígito:"), 260, 70);
    edtContaDigito = edit("edtContaDigito", 320, 70, 40);
    label(QStringLiteral("Nr.Cheque:"), 10, 100);
    edtNrCheque = edit("edtNrCheque", 130, 100, 120);
    label(QStringLiteral("Valor:"), 10, 130);
    edtValor = edit("edtValor", 130, 130, 120);
    edtValor->SetText(QStringLiteral("0,00"));
    label(QStringLiteral("Dt.Emissão:"), 10, 160);
    edtEmissao = date("edtEmissao", 130, 160);
    label(QStringLiteral("Dt.Predatado:"), 250, 160);
    edtPredatado = date("edtPredatado", 370, 160);
    label(QStringLiteral("CPF/CNPJ.:"), 10, 190);
    edtCpfCnpj = edit("edtCpfCnpj", 130, 190, 200);
    label(QStringLiteral("Titular.....:"), 10, 220);
    edtTitular = edit("edtTitular", 130, 220, 360);
    edtTitular->SetCharCase(ecUpperCase);
    label(QStringLiteral("Cidade do Cheque:"), 10, 250);
    edtCidade = edit("edtCidade", 130, 250, 360);
    edtCidade->SetCharCase(ecUpperCase);
    label(QStringLiteral("Cliente.....:"), 10, 280);
    edtCliente = edit("edtCliente", 130, 280, 360);
    label(QStringLiteral("obs. (Em cliente informar quem"), 130, 306);
    label(QStringLiteral("deu o cheque)"), 130, 322);
    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("F4 - SALVAR"));
    btnSalvar->SetBounds(330, 350, 160, 40);

    edtCpfCnpj->OnExit = [this](TObject* s) { edtCpfCnpjExit(s); };
    edtCliente->OnChange = [this](TObject* s) { edtClienteChange(s); };
    edtCliente->OnClick = [this](TObject*) { edtCliente->SelectAll(); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

TcadChequesTerceirosF::~TcadChequesTerceirosF() = default;

void TcadChequesTerceirosF::edtCpfCnpjExit(TObject*)
{
    const QString formatted = CTR::FormatDocument(edtCpfCnpj->Text());
    if (formatted.isEmpty()) return;
    edtCpfCnpj->SetText(formatted);
    if (!CTR::DocumentValid(formatted)) {
        MessageDlg(CTR::Refusal(formatted), mtWarning, {mbOK});
        return;
    }
    const CTR::THolder holder = CTR::FindHolder(*db_, formatted);
    if (!holder.Found) return;
    if (edtTitular->Text().trimmed().isEmpty()) edtTitular->SetText(holder.Name);
    if (edtCidade->Text().trimmed().isEmpty()) edtCidade->SetText(holder.City);
}

void TcadChequesTerceirosF::edtClienteChange(TObject*)
{
    edtCliente->SetHint(edtCliente->Text());
    if (settingCustomer_ || edtCliente->Text().trimmed().isEmpty()) return;
    TcadBuscaClienteF lookup(this, db_);
    lookup.suiEdit1->SetText(edtCliente->Text());
    lookup.ShowModal();
    if (lookup.CustomerCode < 0) return;
    CustomerCode = lookup.CustomerCode;
    settingCustomer_ = true;
    edtCliente->SetText(lookup.CustomerName);
    edtCliente->SetHint(lookup.CustomerName);
    settingCustomer_ = false;
    SelectNext(edtCliente);
}

void TcadChequesTerceirosF::btnSalvarClick(TObject*)
{
    ChequesRules::TCheque c;
    const QString banco = FuncoesU::OnlyDigits(edtBanco->Text());
    if (!banco.isEmpty()) c.CodBanco = banco.toInt();
    c.Agencia = edtAgencia->Text().trimmed();
    c.DigitoA = edtAgenciaDigito->Text().trimmed();
    c.Conta = edtConta->Text().trimmed();
    c.DigitoC = edtContaDigito->Text().trimmed();
    c.NrCheque = FuncoesU::OnlyDigits(edtNrCheque->Text()).left(9).toInt();
    c.Valor = FuncoesU::AmountFromText(edtValor->Text());
    rtl::TDateTime dia = 0;
    if (rtl::TryStrToDate(edtEmissao->Text(), dia)) c.Emissao = dia;
    dia = 0;
    if (rtl::TryStrToDate(edtPredatado->Text(), dia)) c.Predatado = dia;
    c.CpfCnpj = FuncoesU::OnlyDigits(edtCpfCnpj->Text());
    c.Titular = edtTitular->Text().trimmed();
    c.Cidade = edtCidade->Text().trimmed();
    if (CustomerCode >= 0) c.CodCliente = CustomerCode;
    // A cheque the console could not list is not taken: the cashier completes it first.
    const QString missing = CTR::Missing(c);
    if (!missing.isEmpty()) {
        MessageDlg(missing, mtWarning, {mbOK});
        return;
    }
    Cheque = c;
    Confirmed = true;
    if (chequeTotal_) chequeTotal_->SetCaption(CTR::AddedTotal(chequeTotal_->Caption(), c.Valor));
    Close();
}

void TcadChequesTerceirosF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key != VK_F4 || Shift.Contains(ssAlt)) return;
    Key = 0;
    btnSalvarClick(btnSalvar);
}
