// The settlement's receipt: the question after the posting, the 40-column receipt with its
// acceptance note on a station with a receipt printer, the A4 receipt otherwise.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/cadSelecionaEmpresaU.h"
#include "core/principalServicesRules.h"
#include "core/principalU.h"
#include "finance/receivables/ReciboA4Rules.h"
#include "finance/receivables/ReciboGerador.h"
#include "finance/receivables/ReciboRules.h"
#include "finance/receivables/cadBaixaReceberU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cmath>

namespace {

// A null, closed or empty query and a column the query does not have read as an empty string, so
// the callers below need no checks of their own. A toInt() on that result gives 0, which is what
// the margin and line-feed settings fall back to.
QString Field(TQuery* q, const char* column)
{
    if (!q || !q->Active() || q->IsEmpty()) return QString();
    TField* f = q->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

// The receipt's failure goes to the error folder in full; the settlement stays.
void FileError(const QString& message)
{
    const QString name =
        win::MapFileForWriting(PrincipalServicesRules::ErrorFileName(QStringLiteral("TcadBaixaReceberF"), rtl::Now()));
    QFile file(name);
    // Append adds to an error file already there instead of replacing it. If the file cannot be
    // opened the function returns quietly, because an exception thrown here would escape the
    // handlers in recibo().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
    QTextStream out(&file);
    for (const QString& line : PrincipalServicesRules::ErrorFileLines(QStringLiteral("TcadBaixaReceberF"), message))
        out << line << '\n';
}

} // namespace

// Called by btnBaixarClick once the posting has gone through. Printing errors end here in the
// error file, so the success message and the closing of the screen still follow.
void TcadBaixaReceberF::recibo()
{
    if (!dadosF) return;
    if (!Recibo40Rules::OffersSettlementReceipt(Field(dadosF->qryEmpresa, "EMPRESA_RECIBOVENDA"), Origin,
                                                Field(dadosF->qryEmpresa, "EMPRESA_RAMOATIVIDADE")))
        return;
    if (MessageDlg(ReciboRules::kPerguntaRecibo, mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    try {
        ImprimeRecibo();
    } catch (const rtl::Exception& e) {
        FileError(e.Message());
    } catch (const std::exception& e) {
        FileError(QString::fromUtf8(e.what()));
    }
}

void TcadBaixaReceberF::ImprimeRecibo()
{
    const QString printer = Field(dadosF->qryECF, "ECF_IMPRESSORA_NFCE");
    if (print::NoReceiptPrinter(printer)) {
        recibogrande();
        return;
    }
    Recibo40Rules::TEmpresa e;
    e.Fantasia = Field(dadosF->qryEmpresa, "FANTASIA");
    e.Telefone = Field(dadosF->qryEmpresa, "TELEFONE");
    e.Ramo = Field(dadosF->qryEmpresa, "EMPRESA_RAMOATIVIDADE");
    const Recibo40Rules::TEstacao est{Field(dadosF->qryECF, "ECF_MARGEM_ESQ").toInt(),
                                      Field(dadosF->qryECF, "ECF_LINHAS_SALTAR").toInt()};
    // The amounts come from ReceiptCopy, filled just before the posting. b is a separate copy, so
    // the clock, address and origin added here do not reach the member.
    ReciboBaixaRules::TBaixa b = ReceiptCopy;
    b.Agora = Clock ? Clock() : rtl::Now();
    b.Usuario = dadosF->UserLogin;
    b.Vendedor = FuncoesU::ReceiptWebAddress();
    b.Logo = ReciboBaixaRules::LogoFile();
    b.Endereco = Field(dadosF->qryEmpresa, "ENDERECO");
    b.Nr = Field(dadosF->qryEmpresa, "NR");
    b.Bairro = Field(dadosF->qryEmpresa, "BAIRRO");
    // Post reports the rows it settled; when that list is empty, the row named in the request
    // takes its place.
    const int row = Result.Baixadas.isEmpty() ? pedido_.RecCodigo : Result.Baixadas.first();
    ReciboBaixaRules::LoadOrigin(*db_, row, Result.RectoCodigo, b);
    QString erro =
        print::PrintReceipt(ReciboBaixaRules::SettlementReceipt(e, est, b), QStringLiteral("RECIBO"), printer);
    // The note is tried only after the receipt printed without error, so erro holds one failure at
    // most, thrown below for recibo() to file.
    if (erro.isEmpty() && ReciboBaixaRules::NeedsAcceptance(b))
        erro = print::PrintReceipt(ReciboBaixaRules::AcceptanceNote(e, est, b), QStringLiteral("RESTANTE RECIBO"),
                                   printer);
    if (!erro.isEmpty()) throw rtl::Exception(erro);
}

void TcadBaixaReceberF::recibogrande()
{
    // The A4 receipt is laid out by the receipt generator; without it nothing is numbered.
    if (!ReciboGerador::Disponivel()) {
        MessageDlg(ReciboGerador::kIndisponivel, mtInformation, {mbOK});
        return;
    }
    // The logged company is the default, a confirmed choice replaces it, and the company of a
    // receipt number already kept on the row replaces both further down.
    int empresa = dadosF->CompanyCode;
    if (QFileInfo::exists(FuncoesU::IniFiscalPath(dadosF->WorkingFolder(), 2))) {
        TcadSelecionaEmpresaF chooser(this);
        chooser.CompanyMode = true;
        if (KeptReceipt.EmpresaRecibo > 0) chooser.PreselectedCompany = QString::number(KeptReceipt.EmpresaRecibo);
        chooser.ShowModal();
        if (chooser.Confirmed && chooser.ChosenCompany > 0) empresa = chooser.ChosenCompany;
    }
    const rtl::TDateTime agora = Clock ? Clock() : rtl::Now();
    QString texto = rtl::DateToStr(agora);
    rtl::TDateTime dia = rtl::DateOf(agora);
    // A cancelled question, or a text that is no date, leaves today in dia.
    if (InputQuery(QStringLiteral("Recibo"), QStringLiteral("Data Recibo"), texto)) {
        rtl::TDateTime typed = 0;
        if (rtl::TryStrToDate(texto.trimmed(), typed)) dia = rtl::DateOf(typed);
    }
    // The receipt date with the time of day cut to minutes.
    const double minutos = std::floor((agora - rtl::DateOf(agora)) * 1440.0 + 1e-6);
    // LoadRow stores -1 where the row has no receipt number, hence the tests above zero. A kept
    // number brings its own company along, whatever was chosen above.
    ReciboRules::TMantido mantido;
    if (KeptReceipt.Recibo > 0) {
        mantido = {KeptReceipt.Recibo, KeptReceipt.EmpresaRecibo};
        if (KeptReceipt.EmpresaRecibo > 0) empresa = KeptReceipt.EmpresaRecibo;
    }
    int numero = mantido.Numero;
    // With a settlement code the number comes from NumberSettlement; otherwise the kept number is
    // used, and a new one is drawn only when none is kept. The time passed is in whole minutes:
    // 14:30:45 is 870.75 minutes, cut to 870, and 870 / 1440 is added to the chosen day.
    if (Result.RectoCodigo > 0)
        numero =
            ReciboRules::NumberSettlement(*db_, Result.RectoCodigo, empresa, mantido, dia + minutos / 1440.0).Numero;
    else if (numero <= 0) numero = ReciboRules::NextNumber(*db_, empresa, ReciboRules::TSerie::Normal);

    ReciboA4Rules::TBaixa b;
    b.DoConsole = principalF && principalF->ReceivablesConsoleTask;
    b.Linhas = Result.Baixadas.isEmpty() ? QList<int>{pedido_.RecCodigo} : Result.Baixadas;
    b.Data = dia;
    b.Hoje = rtl::DateOf(agora);
    b.Numero = numero;
    b.Recebido = TotalReceived;
    // Under the console task the receipt shows the change owed; elsewhere it shows the total of
    // the change given.
    b.Troco = b.DoConsole ? ChangeDue : TotalChange;
    b.Receber = ReceiptCopy.ValorReceber;
    b.Restante = Remaining;
    if (Origin == QLatin1String("RECEBER MANUAL") || CallerTag == QLatin1String("RECEBER MANUAL"))
        b.ParcelasDocumento = DocumentInstalments;
    const ReciboA4Rules::TEmpresa e = ReciboA4Rules::LeEmpresa(*db_, empresa);
    b.Empresa = e.Razao;
    b.Cidade = e.Cidade;
    b.Ramo = e.Ramo;
    ReciboGerador::TCampos campos = ReciboA4Rules::CamposBaixa(*db_, b);
    campos.CodEmpresa = empresa;
    ReciboGerador::Visualiza(campos);
}
