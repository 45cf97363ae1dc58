/*
 * Supplies the company data and logo for printed sheets. CompanyRow builds the map whose IMAGEM
 * entry LoadLogo then turns into a picture.
 */
#include "services/stays/StaysCompanyLogo.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

namespace StaysCompanyLogo {

QVariantMap CompanyRow(const QVariantMap& given)
{
    QVariantMap c = given;
    // The query is only read if already open; it is never opened here, so the result can be an
    // empty map.
    if (c.isEmpty() && dadosF && dadosF->qryEmpresa && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        for (const QString& name : dadosF->qryEmpresa->FieldNames())
            c.insert(name.toUpper(), dadosF->qryEmpresa->FieldByName(name)->Value());
    return c;
}

void LoadLogo(TQRImage* image, const QVariantMap& company)
{
    image->Clear();
    const QVariant logo = company.value(QStringLiteral("IMAGEM"));
    // The file name may arrive as bytes, which are decoded as UTF-8, or as text.
    const QString name =
        (logo.typeId() == QMetaType::QByteArray ? QString::fromUtf8(logo.toByteArray()) : logo.toString()).trimmed();
    if (name.isEmpty()) return;
    const QString local = win::MapPath(name);
    if (QFileInfo::exists(local)) image->LoadFromFile(local);
}

} // namespace StaysCompanyLogo
