/*
 * Turns a folder of NF-e XML files into rows of the CAD_SPEDSAIDA staging tables, and also packs
 * such a folder into a zip. A TListing walk stages documents one by one and gathers the keys found
 * in event files, which it applies to the staged rows once the walk has ended. Row codes start
 * again from 1 on every run, so ClearStaging has to come first or old and new rows would share
 * codes. The stock marking and the e-mail update work on other tables and do not depend on the
 * listing.
 */
#include "fiscal/books/sped/cadSpedStaging.h"

#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdZip.h"
#include "sales/SaleDocumentEntryDates.h"

#include <QFile>
#include <QFileInfo>

namespace cadSpedStaging {

namespace {

QVariant When(rtl::TDateTime t) { return rtl::DateTimeToQDateTime(t); }
// Amounts are bound as doubles, so every Currency column written below goes through this
// conversion.
QVariant Value(rtl::Currency c) { return c.ToDouble(); }

} // namespace

// Item rows go before their documents because CAD_SPEDSAIDA170 refers to them by SPEDSAIDA_CODIGO.
// The 190 rows carry no such code, only the document's number, model and series. No transaction is
// opened here, so the caller decides whether the deletions stand or fall together.
void ClearStaging(TDatabase& db)
{
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_SPEDSAIDA170"));
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_SPEDSAIDA"));
    SaleDocumentSave::FillMissingEntryDates(db);
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_SPEDSAIDA190"));
}

int MarkStock(TDatabase& db, rtl::TDateTime limit, bool fiscalStock)
{
    TTransactionGuard guard(&db, QStringLiteral("marca do estoque do inventário"));
    // Marks of both kinds are dropped, so after a run only rows of the requested kind carry
    // LOG_ESTOQUE = 1. Clearing and marking share one transaction.
    db.ExecSQL(QStringLiteral("UPDATE LOG_PRODUTOS SET LOG_ESTOQUE = NULL WHERE LOG_ESTOQUE = 1"));
    const QString kind = fiscalStock ? QStringLiteral("FISCAL") : QStringLiteral("NORMAL");
    // The time of day is dropped, and the same day is bound twice: once for the candidate row,
    // once for the search for a later one. "Later" means a higher LOG_CODIGO, not a later date.
    // With a limit of 31 December and rows 5 (30 December), 7 (31 December) and 9 (2 January), row
    // 9 is out of range and row 7 is marked.
    const QVariant day = When(rtl::DateOf(limit));
    // Each product's last row of the kind up to the limit: no later row of it within the limit.
    const int n = db.ExecSQL(
        QStringLiteral("UPDATE LOG_PRODUTOS L SET L.LOG_ESTOQUE = 1 WHERE L.COD_PRODUTO IS NOT NULL AND "
                       "L.LOG_TIPO = ? AND L.LOG_DATA <= ? AND NOT EXISTS (SELECT 1 FROM LOG_PRODUTOS M WHERE "
                       "M.COD_PRODUTO = L.COD_PRODUTO AND M.LOG_TIPO = L.LOG_TIPO AND M.LOG_DATA <= ? AND "
                       "M.LOG_CODIGO > L.LOG_CODIGO)"),
        {kind, day, day});
    guard.Commit();
    return n;
}

TListing::TListing(TDatabase& db, dfe::TNotasFiscais& documents) : db_(db), documents_(documents) {}

// Returns false when a document stopped the listing, with its file name in CorruptedFile;
// documents committed before it stay staged.
bool TListing::Run(const QString& folder)
{
    CancelledKeys.clear();
    CorruptedFile.clear();
    Totals = {};
    document_ = item_ = 0;
    try {
        Walk(folder);
    } catch (...) {
        // Documents staged before the failure are already committed, so the cancellations found so
        // far are still applied to them before the error goes on.
        MarkCancelled();
        throw;
    }
    // Waiting until the walk is over makes file order irrelevant: an event file may come before or
    // after the document it cancels.
    MarkCancelled();
    return CorruptedFile.isEmpty();
}

void TListing::Walk(const QString& folder)
{
    for (const QString& path : cadSpedRules::XmlEntries(folder)) {
        const QFileInfo info(path);
        // An empty name tells the listener that the entry is a folder.
        if (OnEntry) OnEntry(info.isDir() ? QString() : info.fileName());
        if (info.isDir()) {
            if (Recursive) Walk(path);
            // A stop inside a subfolder must also end this level, otherwise the walk would go on
            // with the next entry.
            if (!CorruptedFile.isEmpty()) return;
            continue;
        }
        const QString name = info.fileName();
        // Tested before "-nfe", so a name containing both is read as an event and never staged.
        if (name.contains(QStringLiteral("procEventoNFe"))) {
            QFile f(path);
            // An event file that cannot be opened is skipped without stopping the listing.
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString key = cadSpedRules::CancelledKey(f.readAll());
            if (!key.isEmpty()) CancelledKeys << key;
            continue;
        }
        if (!name.contains(QStringLiteral("-nfe"))) continue;
        StageDocument(path);
        if (!CorruptedFile.isEmpty()) return;
    }
}

void TListing::StageDocument(const QString& path)
{
    documents_.Clear();
    // The reader's own error goes out as it is; what goes wrong once a document is read stops
    // the listing at it.
    const bool loaded = documents_.LoadFromFile(path, false);
    try {
        if (!loaded || documents_.Count() == 0) throw rtl::Exception(QStringLiteral("Nenhuma NF-e no arquivo ") + path);
        // This reference points into documents_, which is reused for every file, so it must not be
        // kept beyond this call.
        const nfe::TNFe& n = documents_.GetItem(0).NFe();
        const cadSpedRules::TDocumentUse use = cadSpedRules::DocumentUse(n, CompanyCnpj, First, Last);
        if (use == cadSpedRules::TDocumentUse::Ignored) return;
        const bool cancelled = use == cadSpedRules::TDocumentUse::Cancelled;
        const cadSpedRules::TStagedDocument d = cadSpedRules::StagedDocument(n, cancelled);
        std::vector<cadSpedRules::TStagedItem> items;
        // A cancelled document gets its header row but no 170 or 190 rows.
        if (!cancelled)
            for (int i = 0; i < n.Det.Count(); ++i) items.push_back(cadSpedRules::StagedItem(n, n.Det.Items(i)));

        TTransactionGuard guard(&db_, QStringLiteral("documento do livro fiscal"));
        // New codes stay in locals until the commit. With document_ at 4 and item_ at 10, a
        // document of three items takes code 5 and item codes 11 to 13; if it fails, the members
        // remain 4 and 10.
        const int code = document_ + 1;
        data::CachedExec(
            db_,
            QStringLiteral("INSERT INTO CAD_SPEDSAIDA (SPEDSAIDA_CODIGO, SPEDSAIDA_CPFCNPJ, SPEDSAIDA_MODELO, "
                           "SPEDSAIDA_CANCELADA, SPEDSAIDA_SERIE, SPEDSAIDA_NF, SPEDSAIDA_CHAVE, "
                           "SPEDSAIDA_DATA, SPEDSAIDA_FORMAPGTO, SPEDSAIDA_TOTALNF, SPEDSAIDA_TOTALDESC, "
                           "SPEDSAIDA_TOTALPROD, SPEDSAIDA_TOTALFRETE, SPEDSAIDA_TOTALSEG, "
                           "SPEDSAIDA_TOTALOUTRO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {code, d.CpfCnpj, d.Modelo, d.Cancelada, d.Serie, d.NF, d.Chave, When(d.Data), d.FormaPgto,
             Value(d.TotalNF), Value(d.TotalDesc), Value(d.TotalProd), Value(d.TotalFrete), Value(d.TotalSeg),
             Value(d.TotalOutro)});
        int itemCode = item_;
        for (const cadSpedRules::TStagedItem& s : items) {
            ++itemCode;
            // The item code advances even when Items is off, because the 190 row below uses it
            // too.
            if (Items)
                data::CachedExec(
                    db_,
                    QStringLiteral(
                        "INSERT INTO CAD_SPEDSAIDA170 (SPEDSAIDA170_CODIGO, SPEDSAIDA_CODIGO, SPEDSAIDA170_REG, "
                        "SPEDSAIDA170_NUM_ITEM, SPEDSAIDA170_COD_ITEM, SPEDSAIDA170_DESCR_COMPL, SPEDSAIDA170_QTD, "
                        "SPEDSAIDA170_UNID, SPEDSAIDA170_VL_ITEM, SPEDSAIDA170_VL_DESC, SPEDSAIDA170_IND_MOV, "
                        "SPEDSAIDA170_CST_ICMS, SPEDSAIDA170_CFOP, SPEDSAIDA170_COD_NAT, SPEDSAIDA170_VL_BC_ICMS, "
                        "SPEDSAIDA170_ALIQ_ICMS, SPEDSAIDA170_VL_ICMS, SPEDSAIDA170_VL_BC_ICMS_ST, "
                        "SPEDSAIDA170_ALIQ_ST, SPEDSAIDA170_VL_ICMS_ST, SPEDSAIDA170_IND_APUR, SPEDSAIDA170_CST_IPI, "
                        "SPEDSAIDA170_COD_ENQ, SPEDSAIDA170_VL_BC_IPI, SPEDSAIDA170_ALIQ_IPI, SPEDSAIDA170_VL_IPI, "
                        "SPEDSAIDA170_CST_PIS, SPEDSAIDA170_VL_BC_PIS, SPEDSAIDA170_ALIQ_PIS_PC, "
                        "SPEDSAIDA170_ALIQ_PIS_VL, SPEDSAIDA170_VL_PIS, SPEDSAIDA170_CST_COFINS, "
                        "SPEDSAIDA170_VL_BC_COFINS, SPEDSAIDA170_ALIQ_COFINS_PC, SPEDSAIDA170_ALIQ_COFINS_VL, "
                        "SPEDSAIDA170_VL_COFINS) VALUES (?, ?, 'C170', ?, ?, ?, ?, ?, ?, ?, '0', ?, ?, ?, ?, ?, ?, "
                        "?, ?, ?, '', ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {itemCode,
                     code,
                     s.NumItem,
                     s.CodItem,
                     s.DescrCompl,
                     s.Qtd,
                     s.Unid,
                     Value(s.VlItem),
                     Value(s.VlDesc),
                     s.CstIcms,
                     s.Cfop,
                     s.CodNat,
                     Value(s.VlBcIcms),
                     Value(s.AliqIcms),
                     Value(s.VlIcms),
                     Value(s.VlBcIcmsSt),
                     Value(s.AliqSt),
                     Value(s.VlIcmsSt),
                     s.CstIpi,
                     Value(s.VlBcIpi),
                     Value(s.AliqIpi),
                     Value(s.VlIpi),
                     s.CstPis,
                     Value(s.VlBcPis),
                     Value(s.AliqPisPc),
                     Value(s.AliqPisVl),
                     Value(s.VlPis),
                     s.CstCofins,
                     Value(s.VlBcCofins),
                     Value(s.AliqCofinsPc),
                     Value(s.AliqCofinsVl),
                     Value(s.VlCofins)});
            // One row is written per item, without grouping equal CST, CFOP and rate, and it
            // shares its code with the item's 170 row.
            data::CachedExec(
                db_,
                QStringLiteral(
                    "INSERT INTO CAD_SPEDSAIDA190 (SPEDSAIDA190_CODIGO, SPEDSAIDA190_NF, SPEDSAIDA190_MODELO, "
                    "SPEDSAIDA190_SERIE, SPEDSAIDA190_CSTICMS, SPEDSAIDA190_CFOP, SPEDSAIDA190_ALIQICMS, "
                    "SPEDSAIDA190_VLOPR, SPEDSAIDA190_VLBCICMS, SPEDSAIDA190_VLICMS, "
                    "SPEDSAIDA190_VLBCICMSST, SPEDSAIDA190_VLICMSST, SPEDSAIDA190_VLREDBC, "
                    "SPEDSAIDA190_VLIPI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                {itemCode, d.NF, d.Modelo, n.Ide.serie, s.AnalyticCst, s.AnalyticCfop, Value(s.AliqIcms),
                 Value(s.VlOpr), Value(s.VlBcIcms), Value(s.VlIcms), Value(s.VlBcIcmsSt), Value(s.VlIcmsSt),
                 Value(s.VlIpi)});
        }
        guard.Commit();
        // Counters and totals move only after the commit, so they never include a document that
        // was not stored.
        document_ = code;
        item_ = itemCode;
        Totals.Add(d.Modelo, d.TotalNF, cancelled);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        CorruptedFile = QFileInfo(path).fileName();
        return;
    }
    // Called outside the try block, so an error raised by the listener is not blamed on the
    // document.
    if (OnTotals) OnTotals();
}

void TListing::MarkCancelled()
{
    for (const QString& key : std::as_const(CancelledKeys)) {
        // A blank key identifies no document and could match rows stored with a blank key.
        if (key.trimmed().isEmpty()) continue;
        data::CachedExec(
            db_, QStringLiteral("UPDATE CAD_SPEDSAIDA SET SPEDSAIDA_CANCELADA = 'S' WHERE SPEDSAIDA_CHAVE = ?"), {key});
    }
}

// If no company has this code, no row changes.
void SaveAccountantEmail(TDatabase& db, int company, const QString& email)
{
    db.ExecSQL(QStringLiteral("UPDATE EMPRESA SET EMPRESA_CONT_EMAIL = ? WHERE COD_EMPRESA = ?"), {email, company});
}

// Always descends into subfolders, and uses documents as scratch space that is cleared for each
// NF-e. Unlike the listing, an unreadable NF-e ends the whole run with an exception, leaving in
// the zip whatever was added before it.
void AddXmlFiles(const QString& folder, dfe::TNotasFiscais& documents, rvd::TRvdZip& zip,
                 const std::function<void(const QString& fileName)>& onEntry)
{
    for (const QString& path : cadSpedRules::XmlEntries(folder)) {
        const QFileInfo info(path);
        if (onEntry) onEntry(info.isDir() ? QString() : info.fileName());
        if (info.isDir()) {
            AddXmlFiles(path, documents, zip, onEntry);
            continue;
        }
        if (info.fileName().contains(QStringLiteral("-nfe"))) {
            documents.Clear();
            if (!documents.LoadFromFile(path, false) || documents.Count() == 0)
                throw rtl::Exception(QStringLiteral("Não foi possível ler o arquivo XML ") + info.fileName() +
                                     QStringLiteral("!"));
            // An NF-e whose status is not 100 is left out of the zip.
            if (documents.GetItem(0).NFe().procNFe.cStat != 100) continue;
        }
        // Entries without "-nfe" in their name, such as event files, arrive here without having
        // been read.
        zip.AddFile(path);
    }
}

} // namespace cadSpedStaging
