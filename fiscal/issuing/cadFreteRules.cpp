#include "fiscal/issuing/cadFreteRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "sales/CadVendaTransporteRules.h"

namespace cadFrete {

TKeyDocument DocumentFromKey(const QString& typed)
{
    TKeyDocument d;
    d.Digits = FuncoesU::OnlyDigits(typed);
    if (d.Digits.size() != 44) return d;
    if (!FuncoesU::IsValidAccessKey(d.Digits)) {
        d.Check = KeyCheck::Invalid;
        return d;
    }
    d.Check = KeyCheck::Valid;
    d.Modelo = d.Digits.mid(20, 2);
    d.Serie = d.Digits.mid(22, 3);
    d.Documento = d.Digits.mid(25, 9).toInt();
    return d;
}

TIcms IcmsFromBase(const TIcms& current)
{
    TIcms r = current;
    if (r.Base > rtl::Currency() && r.Valor == rtl::Currency()) {
        r.Aliquota = 12;
        r.Icms = rtl::RoundCents(r.Base * rtl::Currency(12) / rtl::Currency(100));
        r.Valor = r.Base;
    } else if (r.Base == rtl::Currency()) {
        r.Aliquota = 0;
        r.Icms = rtl::Currency();
    }
    return r;
}

int CfopForOrigin(int cfop, const QString& ufOrigem, const QString& ufEmpresa)
{
    return CadVendaTransporte::CfopPelaOrigem(QString::number(cfop), ufOrigem, ufEmpresa).toInt();
}

QStringList ModalidadeItems()
{
    return {QStringLiteral("0 - CT-E NORMAL"), QStringLiteral("1 - CT-E DE COMPLEMENTO DE VALORES"),
            QStringLiteral("2 - CTE SUBSTITUTO DO CT-E ANULADO")};
}

QStringList TipoFreteItems()
{
    return {QStringLiteral("0 - POR CONTA DO EMITENTE"), QString::fromUtf8("1 - POR CONTA DO DESTINATÁRIO/REMETENTE"),
            QStringLiteral("2 - POR CONTA DE TERCEIROS")};
}

} // namespace cadFrete
