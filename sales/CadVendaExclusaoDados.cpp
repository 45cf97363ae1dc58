/*
 * Takes one document from the request to its exclusion, stopping at the first check that fails.
 * FromRows gathers the rights and settings beforehand; Exclui then goes through password, fresh
 * row, question, receipts and reason, asking through the callbacks, and only its last step hands
 * the work to CadVendaDocumento::Exclui. An early return leaves Excluido false, so the caller must
 * test that flag before using the other fields, which may already be filled.
 */
#include "sales/CadVendaExclusaoDados.h"

#include "platform/data/DBTables.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDocumentoDados.h"

namespace CadVendaExclusaoDados {

namespace X = CadVendaExclusaoRules;

TPedido TPedido::FromRows(const TDataSet* usuario, const TDataSet* empresa, const TDataSet* estacao)
{
    TPedido p;
    p.PodeExcluir = CampoTexto(usuario, "EXCLUIR_VENDA") == QLatin1String("S");
    p.MovCaixa = CampoTexto(usuario, "MOV_CAIXA") == QLatin1String("S");
    // An empty printer name switches the reason off even when the company asks for it. Usuario,
    // Lote, NumeroMostrado and Hoje are not set here; the caller fills them.
    p.PedeMotivo =
        CampoTexto(empresa, "EMP_IMPCANCELAMENTO") == QLatin1String("S") && !X::ImpressoraCupom(estacao).isEmpty();
    return p;
}

TExcluido Exclui(TDatabase& db, TDataSet& header, const TDataSet* empresa, const TPedido& pedido,
                 const TPerguntas& perguntas, bool& ocupado, bool& excluindo)
{
    TExcluido out;
    header.Refresh();
    if (header.IsEmpty()) return out;
    // Rights.
    int authorising = pedido.Usuario;
    if (!pedido.PodeExcluir) {
        if (!pedido.Lote && !perguntas.Confirma(QStringLiteral("Tem certeza que deseja excluir esta venda?")))
            return out;
        // A batch comes here too: Lote drops the question above, not the password. A code of 0 or
        // less lets the exclusion go on with the user's own code as the authorising one.
        const std::optional<int> by = perguntas.Autoriza();
        if (!by) return out;
        if (*by > 0) authorising = *by;
    }
    // A row removed or replaced by another station.
    const CadVendaDocumento::TRelido relido = CadVendaDocumento::ReleParaExcluir(header, empresa);
    if (!relido.Tipo) {
        perguntas.Aviso(relido.Sumiu, false);
        return out;
    }
    out.Tipo = *relido.Tipo;
    out.Numero = relido.Numero;
    if (!pedido.Lote && !perguntas.Confirma(X::ConfirmText(out.Tipo))) return out;
    if (!pedido.MovCaixa &&
        X::RecebidaAte(db, header.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger(), pedido.Hoje)) {
        perguntas.Aviso(QStringLiteral("Não é possível excluir esta venda pois já possui recebimento em outra data!"),
                        false);
        return out;
    }
    // Reason.
    if (pedido.PedeMotivo) {
        // Giving up the box counts as an empty text, so it ends in the same notice as a reason
        // that is too short.
        const QString typed = perguntas.Motivo().value_or(QString());
        if (!X::ReasonAccepted(typed)) {
            perguntas.Aviso(QStringLiteral("Motivo cancelamento não informado corretamente!"), false);
            return out;
        }
        out.Motivo = typed.trimmed();
    }
    // The total as shown, for the ticket printed after the commit.
    out.Total = CampoMoeda(&header, "TOTAL_LIQUIDO");
    const QString shown =
        pedido.NumeroMostrado.trimmed().isEmpty() ? CampoTexto(&header, "NF") : pedido.NumeroMostrado.trimmed();
    const QString failure = CadVendaDocumento::Exclui(
        db, header, empresa, {pedido.Usuario, authorising, out.Motivo, shown}, ocupado, excluindo);
    if (!failure.isEmpty()) {
        perguntas.Aviso(QStringLiteral("Não foi possível excluir o documento; nada foi alterado.\r") + failure, true);
        CadVendaDocumento::Rele(header);
        return out;
    }
    out.Excluido = true;
    return out;
}

} // namespace CadVendaExclusaoDados
