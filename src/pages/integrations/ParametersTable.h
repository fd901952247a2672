#pragma once

#include "pages/integrations/GatewayEndpoint.h"

#include <QWidget>

class QVBoxLayout;

// The parameters of an endpoint, one striped row each: the key, what it
// holds, and "required".
//
// Object names: "parameterRow:<key>".
class ParametersTable : public QWidget
{
    Q_OBJECT
public:
    explicit ParametersTable(QWidget* parent = nullptr);

    void setParameters(const QList<GatewayEndpoint::Parameter>& parameters);
    int rowCount() const { return int(m_rows.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_column;
    QList<QWidget*> m_rows;
};
