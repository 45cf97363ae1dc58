/*
 * Works out how the manager opens and what it does around that, taking the database, the company
 * chooser and the launcher as arguments. The TAbertura built by one of the three opening functions
 * is what DeletePendingRows later tests.
 */
#include "fiscal/issuing/cadNFeAberturaRules.h"

#include "platform/data/DBTables.h"

namespace cadNFeAbertura {

TAbertura Browse() { return TAbertura{}; }

TAbertura FromSaleScreen(int modelo, int venda, bool notaExistente)
{
    TAbertura a;
    // Without a sale the defaults stand, so the manager opens for browsing whatever the model.
    if (venda <= 0) return a;
    a.TipoNotaGerar = modelo;
    a.NotaGerar = venda;
    // An NFC-e (1) is generated even when notaExistente is true; that flag matters only to the
    // NF-e (0).
    a.ModoConsulta = modelo >= 2 || (modelo == 0 && notaExistente);
    return a;
}

TAbertura Print(int venda)
{
    TAbertura a;
    a.ModoConsulta = false;
    a.TipoNotaGerar = 1;
    // NotaGerar stays -1, so DeletePendingRows removes nothing in print mode.
    a.NotaImprimir = venda > 0 ? venda : -1;
    return a;
}

QString CompanyToApply(bool modoConsulta, const QString& rowCompany, int codEmpresaAtual, bool severalCompanies,
                       const std::function<int()>& chooser)
{
    QString c;
    if (modoConsulta) {
        c = rowCompany.trimmed();
        if (c.isEmpty()) c = QString::number(codEmpresaAtual);
    } else if (severalCompanies && chooser) {
        const int escolhida = chooser();
        // With company 1 current, an answer of 3 gives "3"; an answer of 0 gives "0", which is
        // cleared below and ends as "1".
        if (escolhida != codEmpresaAtual) c = QString::number(escolhida);
    }
    if (c == QLatin1String("0")) c.clear();
    return c.isEmpty() ? QStringLiteral("1") : c;
}

int DeletePendingRows(TDatabase* db, const TAbertura& abertura)
{
    if (abertura.ModoConsulta || abertura.TipoNotaGerar != 1 || abertura.NotaGerar <= 0) return 0;
    // The count and the delete share this condition and so select alike. COALESCE is needed
    // because a NULL mark compared with 'SIM' would leave the row out.
    const QString where =
        QStringLiteral(" FROM CAD_NFE WHERE VENDA_NOTAFISCAL = ? AND NFE_MODELO = 'NFC-E' AND "
                       "COALESCE(NFE_TRANSMITIDA, '') <> 'SIM' AND COALESCE(NFE_CANCELADA, '') <> 'SIM' "
                       "AND NFE_ENVIO IS NULL");
    const int n = db->QueryValue(QStringLiteral("SELECT COUNT(*)") + where, {abertura.NotaGerar}).toInt();
    if (n > 0) db->ExecSQL(QStringLiteral("DELETE") + where, {abertura.NotaGerar});
    return n;
}

bool StartQueueProgram(const QString& usaFila, const LoginHooks::TFilaLauncher& launcher)
{
    if (usaFila.trimmed().toUpper() != QLatin1String("S")) return false;
    if (!launcher.ProgramExists || !launcher.ProgramExists(kFilaProgram)) return false;
    // A missing WindowExists hook counts as no window. The result is true even if nothing had to
    // be started.
    if (!launcher.WindowExists || !launcher.WindowExists(kFilaWindow))
        if (launcher.Run) launcher.Run(kFilaProgram);
    return true;
}

QString NotTransmittedText(int venda)
{
    return QStringLiteral("A NFC-e da venda %1 não foi transmitida: nada foi impresso.").arg(venda);
}

} // namespace cadNFeAbertura
