// The control tree of a form as text, for the tests that prove two ways of building it alike.

#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormClasses.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"

namespace vcltest {

namespace {

class TTreeWriter {
public:
    TTreeWriter(QWidget& root, const QHash<const TDataSource*, QString>& names) : root_(root), names_(names) {}

    QString Write()
    {
        const vcl::TQuietReads quiet;
        Children(&root_, &root_, 0);
        return out_;
    }

private:
    QString SourceName(const TDataSource* source) const
    {
        if (!source) return QString();
        if (const auto it = names_.constFind(source); it != names_.constEnd()) return it.value();
        for (const QObject* o = &root_; o; o = o->parent())
            if (const QString n = vcl::ComponentName(o, source); !n.isEmpty()) return n;
        return QStringLiteral("(sem nome)");
    }

    void Children(QObject* object, QObject* parentControl, int depth)
    {
        for (QObject* child : object->children()) {
            TControl* control = TControl::FromWidget(child);
            auto* timer = dynamic_cast<TTimer*>(child);
            if (!control && !timer) {
                Children(child, parentControl, depth);
                continue;
            }
            Line(child, control, parentControl, depth);
            Children(child, child, depth + 1);
        }
    }

    void Line(QObject* object, TControl* control, QObject* parentControl, int depth)
    {
        const vcl::form::TFormClass* formClass = vcl::form::ClassOf(object);
        QStringList fields;
        fields << (formClass ? QString::fromLatin1(formClass->name) : ClassNameOf(typeid(*object)));
        fields << (object->objectName().isEmpty() ? QStringLiteral("-") : object->objectName());
        fields << QStringLiteral("in=") +
                      (parentControl->objectName().isEmpty() ? QStringLiteral("-") : parentControl->objectName());
        if (control) {
            fields << QStringLiteral("at=%1,%2,%3,%4")
                          .arg(control->Left())
                          .arg(control->Top())
                          .arg(control->Width())
                          .arg(control->Height());
            fields << QStringLiteral("tab=%1").arg(control->TabOrder());
        }
        vcl::form::TDescription d;
        if (formClass) formClass->describe(object, d);
        else if (control) vcl::form::Describe(*control, d);
        fields << d.values;
        if (d.dataSource) fields << QStringLiteral("DataSource=") + SourceName(d.dataSource);
        if (d.listSource) fields << QStringLiteral("ListSource=") + SourceName(d.listSource);
        if (auto* grid = dynamic_cast<TDBGrid*>(object)) {
            for (int i = 0; i < grid->ColumnCount(); ++i) {
                const TColumn* c = grid->Columns(i);
                fields << QStringLiteral("Column=%1:%2:%3")
                              .arg(c->FieldName(), vcl::form::Quoted(c->TitleCaption()))
                              .arg(c->Width());
            }
        }
        out_ += QString(depth * 2, QLatin1Char(' ')) + fields.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }

    QWidget& root_;
    const QHash<const TDataSource*, QString>& names_;
    QString out_;
};

} // namespace

QString ControlTree(QWidget& root, const QHash<const TDataSource*, QString>& sourceNames)
{
    return TTreeWriter(root, sourceNames).Write();
}

} // namespace vcltest
