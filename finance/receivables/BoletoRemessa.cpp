/*
 * Writes the bank remittance of an account's waiting boletos and marks them as sent. Generate
 * takes the keys from Pending, turns each CAD_BOLETO row into a title of the caller's component,
 * has the file written and then marks the same keys and stores the remittance number in one
 * transaction. If that marking fails, the file is removed and the boletos go on waiting.
 * MarkWithoutRemittance takes boletos off the waiting list without a file.
 */
#include "finance/receivables/BoletoRemessa.h"

#include "core/Funcoes/FuncoesU.h"
#include "finance/receivables/BoletoGrava.h"
#include "finance/receivables/BoletoRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFile>

#include <memory>

using rtl::Currency;
using rtl::TDateTime;

namespace BoletoRemessa {

QList<int> Pending(TDatabase& db, int codContasEmpresa)
{
    QList<int> out;
    TQuery q(&db);
    // A boleto waits when it has an instruction or an instalment not deleted. The instruction
    // counts alone because a boleto undone after a remittance has lost its instalments, yet its
    // "BAIXAR" must still reach the bank. EXISTS lists a boleto once even when it charges several
    // instalments.
    q.SQL.SetText(QStringLiteral(
        "SELECT b.BOLETO_CODIGO FROM CAD_BOLETO b WHERE b.COD_CONTAS_EMPRESA = :pConta AND "
        "b.BOLETO_REMESSA IS NULL AND (TRIM(COALESCE(b.BOLETO_INSTRUCAO, '')) <> '' OR EXISTS "
        "(SELECT 1 FROM RECEBER r WHERE r.BOLETO_CODIGO = b.BOLETO_CODIGO AND r.USUARIO_EXCLUIU IS NULL)) "
        "ORDER BY b.BOLETO_CODIGO"));
    q.ParamByName(QStringLiteral("pConta")).SetAsInteger(codContasEmpresa);
    q.Open();
    for (; !q.Eof(); q.Next()) out << q.Fields(0)->AsInteger();
    return out;
}

QString CounterText(int pendentes)
{
    // Zero shows as "00"; other counts are not padded, so 5 shows as "5".
    return QStringLiteral(" Existe(m) ") + (pendentes > 0 ? QString::number(pendentes) : QStringLiteral("00")) +
           QStringLiteral(" boletos sem gerar remessa ");
}

QString PostalCode(const QString& cep, const QString& padrao, const QString& generico)
{
    const QString d = FuncoesU::OnlyDigits(cep);
    QString semZeros = d;
    while (semZeros.startsWith(QLatin1Char('0'))) semZeros.remove(0, 1);
    // A code with no digit but zeros, such as "00000-000", or with no digits at all counts as
    // missing and gives way to `padrao`.
    if (semZeros.isEmpty()) return padrao;
    // Both sides are compared by digits, so "12345-000" equals "12345000". An empty `generico`
    // turns this test off.
    if (!generico.isEmpty() && d == FuncoesU::OnlyDigits(generico)) return padrao;
    return cep;
}

QString Occurrence(const QString& instrucao)
{
    const QString i = instrucao.trimmed();
    if (i == QLatin1String("BAIXAR")) return QStringLiteral("Remessa Baixar");
    if (i == QLatin1String("ALTERAR VALOR")) return QStringLiteral("Remessa Alterar Valor Titulo");
    // A blank instruction, or one not listed above, registers the title.
    return rvd::toRemessaRegistrar;
}

QString Generate(TDatabase& db, rvd::TRvdBoleto& boleto, int codContasEmpresa, const TOpcoes& o)
{
    const BoletoGrava::TConta conta = BoletoGrava::LoadAccount(db, codContasEmpresa);
    // Comes before the agreement's fallback, which adjusts the issuer set here, and before Banco()
    // is asked for the number's length, which belongs to the selected bank.
    BoletoGrava::SetIssuer(boleto, conta);
    // The agreement falls back to the issuer code for the bank's header.
    if (conta.Convenio.trimmed().isEmpty()) boleto.Cedente().Convenio = conta.CodCedente;
    boleto.LayoutRemessa = o.Layout;
    // Titles left in the component by an earlier run would otherwise go into this file.
    boleto.ListadeBoletos().Clear();
    // Read once and used again for the marking, so a boleto created in the meantime is not marked
    // without being in the file.
    const QList<int> pendentes = Pending(db, codContasEmpresa);
    const int tamanho = boleto.Banco().GetTamanhoMaximoNossoNum();
    for (int codigo : pendentes) {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("SELECT * FROM CAD_BOLETO WHERE BOLETO_CODIGO = :p"));
        q.ParamByName(QStringLiteral("p")).SetAsInteger(codigo);
        q.Open();
        auto f = [&q](const char* n) { return q.FieldByName(QLatin1String(n)); };
        auto date = [&f](const char* n) { return f(n)->IsNull() ? TDateTime(0) : f(n)->AsDateTime(); };
        rvd::TRvdTitulo* t = boleto.NewTitulo();
        t->Mensagem.clear();
        t->SetCarteira(conta.Carteira);
        if (BoletoRules::IsSicredi(conta.Banco)) t->SetCodigoGeracao(QStringLiteral("2"));
        // Zeros fill the number on the left to the bank's length: with a length of 8, "123"
        // becomes "00000123". A longer number is not cut.
        t->SetNossoNumero(
            FuncoesU::OnlyDigits(f("BOLETO_NOSSONUMERO")->AsString()).rightJustified(tamanho, QLatin1Char('0')));
        t->SetVencimento(date("BOLETO_VENCIMENTO"));
        // Interest starts the day after the due date: due on the 10th, it runs from the 11th.
        t->DataMoraJuros = rtl::IncDay(t->Vencimento(), 1);
        t->DataDocumento = date("BOLETO_DTDOCUMENTO");
        t->NumeroDocumento = f("BOLETO_NRDOC")->AsString();
        t->EspecieDoc = conta.Especie;
        t->DataProcessamento = date("BOLETO_DTPROCESSAMENTO");
        t->TotalParcelas = f("BOLETO_TOTALPARCELAS")->AsInteger();
        t->Parcela = f("BOLETO_PARCELA")->AsInteger();
        t->SetValorDocumento(f("BOLETO_VLDOCUMENTO")->AsCurrency());
        if (f("BOLETO_DESCONTO")->AsInteger() == 1) {
            t->DataDesconto = t->Vencimento();
            t->TipoDesconto = 1;
            // Ten per cent of the document value, rounded to cents: 99.99 gives 9.999 and so
            // 10.00. The value and the due date must already be set on the title.
            t->ValorDesconto = rtl::RoundCents(Currency(t->ValorDocumento().ToDouble() * 0.1));
        }
        rvd::TRvdSacado& s = t->Sacado;
        s.NomeSacado = f("BOLETO_NOMESACADO")->AsString();
        s.CNPJCPF = f("BOLETO_CNPJCPF")->AsString();
        s.Pessoa = FuncoesU::OnlyDigits(s.CNPJCPF).size() == 14 ? rvd::pJuridica : rvd::pFisica;
        s.Logradouro = f("BOLETO_LOGRADOURO")->AsString();
        s.Numero = f("BOLETO_NUMERO")->AsString();
        s.Bairro = f("BOLETO_BAIRRO")->AsString();
        s.Cidade = f("BOLETO_CIDADE")->AsString();
        s.UF = f("BOLETO_UF")->AsString();
        s.CEP = PostalCode(f("BOLETO_CEP")->AsString(), o.CepPadrao, o.CepGenerico);
        t->LocalPagamento = conta.LocalPagamento;
        t->ValorMoraJuros = f("BOLETO_VLMORAJUROS")->AsCurrency();
        t->PercentualMulta = f("BOLETO_PERCENTUALMULTA")->AsFloat();
        // Needs both the option and the account's number of days; with 5 days, a title due on the
        // 10th gets the 15th as its protest date.
        if (o.Protesto && conta.DiasProtesto) {
            t->DataProtesto = rtl::IncDay(t->Vencimento(), *conta.DiasProtesto);
            t->DiasDeProtesto = *conta.DiasProtesto;
            t->TipoDiasProtesto = 0;
        }
        t->OcorrenciaOriginal.Tipo = rvd::TRvdTipoOcorrencia(Occurrence(f("BOLETO_INSTRUCAO")->AsString()));
    }
    boleto.DirArqRemessa = o.Pasta;
    const QString arquivo = boleto.GerarRemessa(o.Numero);
    try {
        // Inside the try, so an exception from the callback removes the file as well.
        if (o.AntesDeMarcar) o.AntesDeMarcar();
        TTransactionGuard guard(&db, QStringLiteral("remessa de boletos"));
        // 'S' takes the boleto out of Pending, and the instruction is cleared because this file
        // has carried it.
        for (int codigo : pendentes)
            db.ExecSQL(QStringLiteral(
                           "UPDATE CAD_BOLETO SET BOLETO_REMESSA = 'S', BOLETO_NR_REMESSA = ?, BOLETO_INSTRUCAO = NULL "
                           "WHERE BOLETO_CODIGO = ?"),
                       {o.Numero, codigo});
        db.ExecSQL(QStringLiteral("UPDATE CONTAS_EMPRESAS SET BOLETO_SEQUENCIA = ? WHERE COD_CONTAS_EMPRESA = ?"),
                   {o.Numero, codContasEmpresa});
        guard.Commit();
    } catch (...) {
        // Left in place, the file could be sent while its boletos still wait, and the next
        // remittance would carry them again.
        QFile::remove(win::MapPath(arquivo));
        throw;
    }
    return arquivo;
}

int NextSequence(TDatabase& db, int codContasEmpresa)
{
    // A null sequence counts as 0, so the first number is 1; a stored 41 gives 42. Nothing is
    // reserved here: the number counts as used once Generate stores it.
    return db.QueryValue(QStringLiteral(
                             "SELECT COALESCE(BOLETO_SEQUENCIA, 0) FROM CONTAS_EMPRESAS WHERE COD_CONTAS_EMPRESA = ?"),
                         {codContasEmpresa})
               .toInt() +
           1;
}

int MarkWithoutRemittance(TDatabase& db, const QList<int>& recCodigos)
{
    TTransactionGuard guard(&db, QStringLiteral("boletos sem remessa"));
    int n = 0;
    for (int rec : recCodigos)
        n += db.ExecSQL(
            QStringLiteral("UPDATE CAD_BOLETO SET BOLETO_REMESSA = 'S' WHERE BOLETO_CODIGO = (SELECT BOLETO_CODIGO "
                           "FROM RECEBER WHERE REC_CODIGO = ? AND BOLETO_CODIGO > 0)"),
            {rec});
    guard.Commit();
    return n;
}

} // namespace BoletoRemessa
