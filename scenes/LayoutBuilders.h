#pragma once

// Registers the builders of every layout kind the scenes use.
void RegisterLayoutBuilders();
