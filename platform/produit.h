#pragma once

#include <QString>

// The product title: window and message captions, settings application name.
inline const QString TitreProduit = QStringLiteral("Bullaro V1.2");
