// The line commissions re-spread when the document's employee changes.

#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "sales/CadVendaItemDados.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"

void TcadVendaF::AlteraComissaoItens()
{
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return;
    const TModalResult answer = MessageDlg(QStringLiteral("Deseja alterar a comissão de todos os itens vendidos?"),
                                           mtConfirmation, {mbYes, mbNo}, QStringLiteral("ATENÇÃO"),
                                           {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}});
    if (answer != mrYes) return;
    const QVariant employee = tbClientes->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->Value();
    const QVariantMap percents =
        employee.isNull() ? QVariantMap() : CadVendaItemDados::PercentuaisComissao(*db_, employee);
    PassaLinhasDoFim([&] {
        TField* pc = tbVendaItem->FieldByName(QStringLiteral("PC_COMISSAO"));
        TField* value = tbVendaItem->FieldByName(QStringLiteral("COMISSAO"));
        if (employee.isNull()) {
            tbVendaItem->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->Clear();
            pc->Clear();
            value->Clear();
        } else {
            tbVendaItem->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->SetValue(employee);
            const QString column = CadVendaRules::CommissionPercentColumn(
                tbVendaItem->FieldByName(QStringLiteral("TIPOVENDAITEM"))->AsString());
            if (!column.isEmpty()) {
                const double percent = percents.value(column).toDouble();
                pc->SetAsFloat(percent);
                value->SetAsCurrency(CadVendaRules::LineCommission(
                    tbVendaItem->FieldByName(QStringLiteral("VL_VENDIDO"))->AsCurrency(), percent));
            }
        }
    });
}

void TcadVendaF::PassaLinhasDoFim(const std::function<void()>& change)
{
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return;
    TcadVendaBusy busy(Ocupado);
    const TDataSetNotifyEvent beforePost = tbVendaItem->BeforePost;
    tbVendaItem->BeforePost = nullptr;
    try {
        for (tbVendaItem->Last();; tbVendaItem->Prior()) {
            tbVendaItem->Edit();
            change();
            tbVendaItem->Post();
            if (tbVendaItem->RecNo() <= 1) break;
        }
    } catch (...) {
        tbVendaItem->BeforePost = beforePost;
        throw;
    }
    tbVendaItem->BeforePost = beforePost;
}
