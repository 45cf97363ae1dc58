// The document screen's numbers: the sale number proposed while a sale is edited and stamped on its
// instalments and payables, the switch of one document between its sale and its open form, and
// the pending stay document of the logged user.

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDatasRules.h"
#include "sales/CadVendaNumbers.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"

#include <QDateTime>

#include <cmath>
#include <vector>

namespace {

// Walks the rows from the last to the first, finding each again by its instalment number after it
// is posted (posting may move it out of the filter). `change` returns false to leave a row alone.
template <typename F> void NumbersWalkBack(TDataSet* s, const char* numberColumn, F change)
{
    if (!s->Active()) return;
    std::vector<QVariant> numbers;
    for (s->Last(); !s->Bof(); s->Prior()) {
        numbers.push_back(s->FieldByName(QLatin1String(numberColumn))->Value());
        if (s->RecNo() <= 1) break;
    }
    for (const QVariant& n : numbers) {
        if (!s->Locate(QLatin1String(numberColumn), n)) continue;
        if (!change(s, false)) continue;
        s->Edit();
        change(s, true);
        s->Post();
    }
}

// The document's number on its rows, their status cleared; a partly received receivable is left
// alone, and a receivable of no value takes its amount to receive (fill).
void NumbersStamp(TDataSet* s, const char* numberColumn, const QVariant& nf, bool receivables, bool fill = false)
{
    NumbersWalkBack(s, numberColumn, [&](TDataSet* r, bool write) {
        if (receivables && CampoTexto(r, "STATUS") == QLatin1String("PARCIAL")) return false;
        if (!write) return true;
        CampoGrava(r, "NF", nf);
        CampoGrava(r, "STATUS", QString());
        TField* value = fill ? r->FindField(QStringLiteral("VL_PARCELA")) : nullptr;
        if (value && value->AsFloat() == 0) value->SetValue(r->FieldByName(QStringLiteral("VL_RECEBER"))->Value());
        return true;
    });
}

// The rows of a document turned into an open form are hidden; a partly received or hidden
// receivable stays as it is.
void NumbersHide(TDataSet* s, const char* numberColumn, bool receivables)
{
    NumbersWalkBack(s, numberColumn, [&](TDataSet* r, bool write) {
        const QString status = CampoTexto(r, "STATUS");
        if (receivables && (status == QLatin1String("PARCIAL") || status == QLatin1String("OCULTA"))) return false;
        if (write) CampoGrava(r, "STATUS", QStringLiteral("OCULTA"));
        return true;
    });
}

} // namespace

void TcadVendaF::SequenciaVenda()
{
    namespace R = CadVendaRules;
    TDataSet* h = tbClientes;
    if (!h->Active() || CampoTexto(h, "BO_ORCAMENTO") != QLatin1String("N")) return;
    const bool typed = !NumeroDigitado.isEmpty();
    qint64 highest = 0;
    if (!typed)
        highest = CadVendaNumbers::HighestSaleNumber(
            *db_, CadVendaNumbers::BlockedRange(CompanyText("EMPRESA_BLOQNF1"), CompanyText("EMPRESA_BLOQNF2")));
    if (typed && NumeroAoEntrar == NumeroProximo) return;
    if (!typed) NumeroProximo = QString::number(highest + 1);
    if (h->State() == dsInsert) CampoGrava(h, "NR_ORCAMENTO", QVariant());
    const bool exitOrReturn =
        CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida || CampoTexto(h, "DEVOLUCAO") == QLatin1String("S");
    if (exitOrReturn && !typed) {
        if (CampoTexto(h, "BO_LOCACAO") == QLatin1String("S"))
            CampoGrava(h, "NF", CadVendaNumbers::NextRentalNumber(*db_));
        else if (CampoTexto(h, "NF").isEmpty()) CampoGrava(h, "NF", CadVendaNumbers::ProposedSaleNumber(*db_));
    }
    const QVariant nf = h->FieldByName(QStringLiteral("NF"))->Value();
    NumbersStamp(tbParcelas, "PARCELA", nf, true);
    NumbersStamp(tbPagar, "NR_PARCELA", nf, false);
}

void TcadVendaF::DefineOrcamento()
{
    TDataSet* h = tbClientes;
    if (!h->Active()) return;
    const QString business = RamoAtividade();
    const bool rental = business == QStringLiteral("CAÇAMBAS");
    const bool open = CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S");
    const bool serviceShop =
        business == QStringLiteral("COMÉRCIO") && CompanyText("EMPRESA_SERVICO") == QLatin1String("S");
    if (HeaderEditing()) {
        namespace DR = CadVendaDatasRules;
        DR::TDocumento d;
        d.Business = business;
        d.ServiceShop = serviceShop;
        d.User = UserText("CODIGO");
        d.Now = QDateTime::currentDateTime();
        if (TField* f = h->FindField(QStringLiteral("DT_VENDA"))) d.DtVenda = f->Value();
        d.Venda = DR::DataDe(h, "DT_VENDA");
        d.Entrada = DR::DataDe(h, "NOTA_DT_ENTRADA");
        d.ValidadeNula = !DR::DataDe(h, "VALIDADE_ORC");
        d.StayRental = rental && ModoEstadia;
        d.AlterandoSalvo = AlterandoSalvo;
        d.PickUp = Label16->Caption() == QStringLiteral("Dt.Retirar*");
        d.Typed = !NumeroDigitado.isEmpty();
        d.ValidadeOrc = CompanyText("EMPRESA_VALIDADEORC").toInt();
        if (!open) {
            CampoGravaTodos(h, DR::Fechamento(d));
            SequenciaVenda();
        } else {
            const DR::TAbertura opening = DR::Abertura(d);
            if (opening.Unlocked)
                for (TControl* c : std::initializer_list<TControl*>{suiDBEdit8, suiDBEdit15, chkGerarSped})
                    c->SetEnabled(true);
            CampoGravaTodos(h, opening.Columns);
            if (h->State() != dsInsert && !CampoTexto(h, "NR_ORCAMENTO").isEmpty()) {
                NotaAtual = CampoTexto(h, "NOTA_FISCAL");
                if (!rental) NumbersHide(tbParcelas, "PARCELA", true);
                NumbersHide(tbPagar, "NR_PARCELA", false);
                if (!OrcamentoAoAlterar.isEmpty()) CampoGrava(h, "NR_ORCAMENTO", OrcamentoAoAlterar.toLongLong());
            } else {
                CampoGrava(h, "NR_ORCAMENTO", CadVendaNumbers::ProposedQuoteNumber(*db_));
            }
            CampoGrava(h, "NF", QVariant());
        }
        VerificaEntradaSaida();
    }
    if (!open && tbParcelas->Active()) {
        tbParcelas->SetFilter(QStringLiteral("(STATUS IS NULL OR STATUS<>'PARCIAL' or STATUS='')"));
        NumbersStamp(tbParcelas, "PARCELA", h->FieldByName(QStringLiteral("NF"))->Value(), true, true);
    }
    TrocaLabel();
}

void TcadVendaF::VerificaVendaUsuario()
{
    VendaPendenteUsuario = -1;
    const QString user = UserText("CODIGO");
    if (user.isEmpty()) return;
    VendaPendenteUsuario = CadVendaNumbers::PendingStayDocument(*db_, user.toInt());
}
