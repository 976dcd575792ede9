/*
 * Tells Hero::move whether to step along the facing or against it.
 */
#pragma once

enum class MoveDirection { Forward, Backward };
