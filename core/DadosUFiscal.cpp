// The fiscal datasets of the main data module, over the statements the document builder shares.

#include "core/DadosFiscal.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"

// The three factories build and name the components; this routine fixes their order and links. The
// sale query and dsNFE come first because the detail tables created below take dsNFE as their
// master source.
void TdadosF::CreateFiscalDatasets(const std::function<TQuery*(const QString&, const QStringList&)>& query,
                                   const std::function<TTable*(const QString&, const QString&)>& table,
                                   const std::function<TDataSource*(TDataSet*)>& source)
{
    qryNFE = query(QStringLiteral("qryNFE"), DadosFiscal::NfeSql(false));
    dsNFE = source(qryNFE);
    // NotaFiscalAtual is read when the query opens, not here, so it must hold the wanted sale
    // before each open.
    qryNFE->BeforeOpen = [this](TDataSet* ds) { qryNFEBeforeOpen(ds); };
    auto detail = [&](const DadosFiscal::TDetailTable& d) {
        TTable* t = table(QString::fromLatin1(d.Name), QString::fromLatin1(d.Table));
        t->IndexFieldNames = QString::fromLatin1(d.Index);
        // An empty Master leaves the table unlinked from the current sale row, and an empty Filter
        // leaves it unfiltered.
        if (*d.Master) {
            t->MasterFields = QString::fromLatin1(d.Master);
            t->SetMasterSource(dsNFE);
        }
        if (*d.Filter) {
            t->SetFilter(QString::fromLatin1(d.Filter));
            t->SetFiltered(true);
        }
        return t;
    };
    tbImpostos = detail(DadosFiscal::kImpostos);
    tbPisCofins = detail(DadosFiscal::kPisCofins);
    tbVendaitem = detail(DadosFiscal::kVendaitem);
    // Edits to the sale lines stay in the cache until they are applied.
    tbVendaitem->SetCachedUpdates(true);
    tbParcelas = detail(DadosFiscal::kParcelas);
    tbDevolucao = detail(DadosFiscal::kDevolucao);
}

void TdadosF::qryNFEBeforeOpen(TDataSet*) { DadosFiscal::PrepareNfeQuery(*qryNFE, NotaFiscalAtual); }
