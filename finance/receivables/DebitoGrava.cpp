/*
 * Picks a bank account's instalments for automatic debit, writes them to a remittance file and
 * later settles them from the bank's return. Generate takes its rows from Pending, fills the
 * caller's debit object and sets REC_DEBAUTO_REMESSA to 1 on what it sent. That column links the
 * steps: Pending leaves out rows that carry it, while SettleReturn looks only among rows that do.
 * SettleReturn expects an object whose agreement code and F records are already filled. Both
 * writing functions change the database under a TTransactionGuard and commit as their last
 * database step.
 */
#include "finance/receivables/DebitoGrava.h"

#include "banking/RvdCnab.h"
#include "core/Funcoes/FuncoesU.h"
#include "finance/cash/CaixaRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <QFileInfo>

using CaixaRules::Money;
using CaixaRules::When;
using rtl::Currency;
using rtl::TDateTime;

namespace DebitoGrava {

QList<TPendente> Pending(TDatabase& db, int codContasEmpresa)
{
    QList<TPendente> out;
    TQuery q(&db);
    // The subselect on MIN(BANCOSCLI_CODIGO) joins one bank row per customer, the one with the
    // lowest code; joining them all would list an instalment once per bank row and debit it twice.
    // The outer joins keep instalments without a sale or without bank data, whose joined columns
    // then read as NULL and pass the two IS NULL tests.
    q.SQL.SetText(QStringLiteral(
        "SELECT r.REC_CODIGO, r.COD_CLIENTE, c.NOME_RAZAO, bc.BANCOSCLI_IDENTIFICACAO, bc.BANCOSCLI_AGENCIA, "
        "bc.BANCOSCLI_CONTA, r.DT_VENCIMENTO, r.VL_PARCELA FROM RECEBER r JOIN CLIENTES c ON c.COD_CLIENTE = "
        "r.COD_CLIENTE "
        "LEFT JOIN CAD_BANCOSCLI bc ON bc.COD_CLIENTE = r.COD_CLIENTE AND bc.BANCOSCLI_CODIGO = (SELECT "
        "MIN(x.BANCOSCLI_CODIGO) "
        "FROM CAD_BANCOSCLI x WHERE x.COD_CLIENTE = r.COD_CLIENTE) "
        "LEFT JOIN VENDA v ON v.NOTA_FISCAL = r.NOTA_FISCAL "
        "WHERE r.REC_DEBAUTO = 1 AND COALESCE(r.REC_DEBAUTO_REMESSA, 0) = 0 AND r.USUARIO_EXCLUIU IS NULL "
        "AND COALESCE(r.BO_RECEBIDA, 'N') <> 'S' AND v.EXCLUIDO IS NULL "
        "AND (bc.COD_BANCO IS NULL OR bc.COD_BANCO = (SELECT COD_BANCO FROM CONTAS_EMPRESAS WHERE COD_CONTAS_EMPRESA = "
        ":pConta)) "
        "ORDER BY r.DT_VENCIMENTO, r.REC_CODIGO"));
    q.ParamByName(QStringLiteral("pConta")).SetAsInteger(codContasEmpresa);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        TPendente p;
        p.RecCodigo = q.Fields(0)->AsInteger();
        p.CodCliente = q.Fields(1)->AsInteger();
        p.Nome = q.Fields(2)->AsString();
        // Trimmed so that an identification of blanks counts as empty in Generate, and so that the
        // value sent matches the TRIM in SettleReturn's search.
        p.Identificacao = q.Fields(3)->AsString().trimmed();
        p.Agencia = q.Fields(4)->AsString();
        p.Conta = q.Fields(5)->AsString();
        // 0 stands for a missing due date.
        p.Vencimento = q.Fields(6)->IsNull() ? 0 : q.Fields(6)->AsDateTime();
        p.Valor = q.Fields(7)->AsCurrency();
        out << p;
    }
    return out;
}

QString CounterText(int pendentes)
{
    // Zero and negative counts share this text; other counts are written without padding, so 3
    // gives " Existe(m) 3 contas gerar remessa ".
    if (pendentes <= 0) return QStringLiteral(" Existe(m) 00 contas sem gerar remessa ");
    return QStringLiteral(" Existe(m) ") + QString::number(pendentes) + QStringLiteral(" contas gerar remessa ");
}

QString MissingIdentification(const QString& nome)
{
    return nome + QLatin1Char('\r') + QString::fromUtf8("Está sem Identificação do Déb.Automático!");
}

QString Generate(TDatabase& db, rvd::TRvdDebitoAutomatico& debito, int codContasEmpresa, const TRemessa& r,
                 QStringList* avisos)
{
    TQuery conta(&db);
    conta.SQL.SetText(
        QStringLiteral("SELECT DEBITO_CONVEIO, BOLETO_BANCO FROM CONTAS_EMPRESAS WHERE COD_CONTAS_EMPRESA = :p"));
    conta.ParamByName(QStringLiteral("p")).SetAsInteger(codContasEmpresa);
    conta.Open();
    // An unknown account stops the run here, before a file is written or a row marked.
    if (conta.IsEmpty()) throw rtl::Exception(QString::fromUtf8("Favor informar a conta bancária!"));
    debito.CodigoConvenio = conta.Fields(0)->AsString();
    debito.NomeBanco = conta.Fields(1)->AsString();
    debito.NumeroBanco = FuncoesU::BankCodeByName(debito.NomeBanco);
    debito.NomeEmpresa = r.Empresa;
    debito.DataGeracao = rtl::DateOf(r.Agora);
    debito.NSA = r.Numero;
    // The object belongs to the caller and may hold records of an earlier run, which would
    // otherwise go out again.
    debito.RegistrosE.Clear();
    // Holds the keys of the rows that really enter the file, so that the marks below match its
    // contents.
    QList<int> enviadas;
    for (const TPendente& p : Pending(db, codContasEmpresa)) {
        if (p.Identificacao.isEmpty()) {
            // The skipped instalment is not marked and stays in the pending list until its
            // customer gets an identification. `avisos` may be null; the row is then skipped
            // without a warning.
            if (avisos) *avisos << MissingIdentification(p.Nome);
            continue;
        }
        rvd::TRegistroE& e = debito.RegistrosE.New();
        e.Identificacao = p.Identificacao;
        e.Agencia = p.Agencia;
        e.Conta = p.Conta;
        e.Vencimento = p.Vencimento;
        e.Valor = p.Valor;
        // 0.035 of the amount: 200.00 gives 7.00.
        e.Valor2 = Currency(p.Valor.ToDouble() * 0.035);
        e.Movimento = 0;
        enviadas << p.RecCodigo;
    }
    debito.DirArqRemessa = r.Pasta;
    // Stands outside the try: when writing the file throws, no mark has been made and the list is
    // unchanged.
    const QString arquivo = debito.GerarRemessa();
    // From here the file exists but its instalments still count as pending. If the marks fail and
    // the file stayed, the next run would send the same debits a second time under another file.
    try {
        if (r.AntesDeMarcar) r.AntesDeMarcar();
        TTransactionGuard guard(&db, QStringLiteral("remessa de débito automático"));
        for (int rec : enviadas)
            MoneyRows::Change(
                db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, rec},
                MoneyRows::TColumns().Set("REC_DEBAUTO_REMESSA", 1).Set("REC_DEBAUTO_DTREMESSA", When(r.Agora)));
        // Stores the number already given to the file as NSA, in the same transaction as the
        // marks, so that the sequence and the sent rows change together or not at all.
        db.ExecSQL(QStringLiteral("UPDATE CONTAS_EMPRESAS SET BOLETO_SEQUENCIA_DEB = ? WHERE COD_CONTAS_EMPRESA = ?"),
                   {r.Numero, codContasEmpresa});
        guard.Commit();
    } catch (...) {
        // The guard was declared inside the try, so it has already been destroyed when this
        // handler runs.
        QFile::remove(arquivo);
        throw;
    }
    return arquivo;
}

QString RecordedName(const QString& path)
{
    const QString n = QFileInfo(path).fileName();
    // Cuts four characters whatever they are, without looking for a dot: "deb01.ret" gives
    // "DEB01". A name of four characters or fewer gives an empty text.
    return n.left(std::max(0, int(n.size()) - 4)).toUpper();
}

int SettleReturn(TDatabase& db, const rvd::TRvdDebitoAutomatico& debito, int codContasEmpresa, const QString& arquivo)
{
    // A file of another agreement would settle this account's customers with another's debits.
    const QString convenio =
        db.QueryValue(QStringLiteral("SELECT DEBITO_CONVEIO FROM CONTAS_EMPRESAS WHERE COD_CONTAS_EMPRESA = ?"),
                      {codContasEmpresa})
            .toString()
            .trimmed();
    // Compared before the transaction opens, and trimmed on both sides so that padding in the file
    // or the column does not count as a difference.
    if (debito.CodigoConvenio.trimmed() != convenio)
        throw rvd::cnab::EArquivoRetornoInvalido(
            QString::fromUtf8(
                "Arquivo de retorno inválido: linha 1, colunas 3 a 22: convênio %1 do arquivo não é o da conta (%2)")
                .arg(debito.CodigoConvenio.trimmed(), convenio));
    // An exception at any record leaves the whole return unsettled, so the same file can be
    // processed again.
    TTransactionGuard guard(&db, QStringLiteral("retorno de débito automático"));
    int feitas = 0;
    for (int i = 0; i < debito.RegistrosF.Count(); ++i) {
        const rvd::TRegistroF& f = debito.RegistrosF.GetItem(i);
        if (!rvd::IsDebitoEfetuado(f.CodigoRetorno)) continue;
        TQuery q(&db);
        // Run anew for each record: an instalment settled by an earlier record now has BO_RECEBIDA
        // 'S', so a second record with the same customer and amount takes the next one by due
        // date.
        q.SQL.SetText(QStringLiteral(
            "SELECT FIRST 1 r.REC_CODIGO, r.COD_CLIENTE, r.NOTA_FISCAL, r.VL_PARCELA FROM RECEBER r "
            "JOIN CLIENTES c ON c.COD_CLIENTE = r.COD_CLIENTE LEFT JOIN VENDA v ON v.NOTA_FISCAL = r.NOTA_FISCAL "
            "WHERE c.CLI_STATUS = 'ATIVO' AND EXISTS (SELECT 1 FROM CAD_BANCOSCLI bc WHERE bc.COD_CLIENTE = "
            "r.COD_CLIENTE AND "
            "TRIM(bc.BANCOSCLI_IDENTIFICACAO) = :pId) AND r.REC_DEBAUTO_REMESSA = 1 AND COALESCE(r.BO_RECEBIDA, 'N') "
            "<> 'S' "
            "AND r.USUARIO_EXCLUIU IS NULL AND v.EXCLUIDO IS NULL AND r.DT_VENCIMENTO > :pDe AND r.DT_VENCIMENTO < "
            ":pAte "
            "AND r.VL_PARCELA = :pValor ORDER BY r.DT_VENCIMENTO, r.REC_CODIGO"));
        q.ParamByName(QStringLiteral("pId")).SetAsString(f.Identificacao);
        // Both bounds are compared strictly: a debit of 30 June matches due dates from 11 June to
        // 19 July.
        q.ParamByName(QStringLiteral("pDe")).SetAsDateTime(rtl::IncDay(rtl::DateOf(f.DataDebito), -20));
        q.ParamByName(QStringLiteral("pAte")).SetAsDateTime(rtl::IncDay(rtl::DateOf(f.DataDebito), 20));
        q.ParamByName(QStringLiteral("pValor")).SetAsFloat(f.Valor.ToDouble());
        q.Open();
        // A record that matches no instalment is passed over and not counted in the result.
        if (q.IsEmpty()) continue;
        const int rec = q.Fields(0)->AsInteger();
        const int cliente = q.Fields(1)->AsInteger();
        // Stays null for an instalment without a sale, so that the bank movement does not point at
        // a sale 0.
        const QVariant nota = q.Fields(2)->IsNull() ? QVariant() : QVariant(q.Fields(2)->AsInteger());
        const Currency valor = q.Fields(3)->AsCurrency();
        q.Close();
        // One number goes on both the instalment and its bank movement and ties the two together.
        const int recto = int(db.GenId(QStringLiteral("GEN_RECTO_CODIGO_ID")));
        // Settled only while still open: a station that settled it meanwhile leaves it alone.
        MoneyRows::TColumns paid;
        paid.Set("ARQUIVORETORNO", arquivo.left(50))
            .Set("BO_RECEBIDA", QStringLiteral("S"))
            .Set("DT_PGTO", When(f.DataDebito));
        paid.CopyFrom("VL_REC_DEPOSITO", "VL_PARCELA");
        paid.Set("VL_REC_BOLETO", 0).Set("RECTO_CODIGO", recto);
        // The credit below is posted only when exactly this row changed; without the test, an
        // instalment already settled elsewhere would bring the money into the account twice.
        if (MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, rec, MoneyRows::TState::Open},
                              paid) != 1)
            continue;
        MoneyRows::TBankMovement m;
        m.Conta = codContasEmpresa;
        m.Data = f.DataDebito;
        m.Descricao = (QString::fromUtf8("DÉBITO AUTOMÁTICO ") + f.Identificacao).left(100);
        m.Credito = valor;
        m.Debito = Currency(0);
        m.Forma = QString::fromUtf8("DÉBITO AUTOMÁTICO");
        m.More.Set("COD_CLIENTE", cliente).Set("NOTA_FISCAL", nota);
        m.RectoCodigo = recto;
        MoneyRows::AddBank(db, m);
        ++feitas;
    }
    guard.Commit();
    return feitas;
}

} // namespace DebitoGrava
